/*
 * Plain value types combined through operators, plus free helpers for floats and for fitting a
 * picture into a rect. Nothing here keeps shared state, so results depend on the arguments alone.
 * Several helpers test for degenerate input, such as vectors without a usable length, and return a
 * fixed fallback instead of dividing.
 */
#pragma once
// Small value types shared by the whole engine: vectors, colours, rectangles and scalar helpers.
#include <algorithm>
#include <cmath>

namespace mc {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        // Lengths of 1e-5 or less give the zero vector. BuildEdges in LineRenderer relies on this:
        // where the line turns back, the two opposite normals sum to about zero, and its
        // squared-length test on the result picks that case out.
        float l = Length();
        return l > 1e-5f ? *this / l : Vec2{};
    }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands at z = 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-5f ? *this / l : Vec3{};
    }
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Moves a toward b by at most maxDelta; lands exactly on b when it is within reach.
    static Vec3 MoveTowards(Vec3 a, Vec3 b, float maxDelta) {
        Vec3 d = b - a;
        float len = d.Length();
        // The zero test matters when maxDelta is negative and a equals b, where d / len would
        // divide by zero. Otherwise the step is scaled: from x = 0 to x = 10 with maxDelta 3 gives
        // x = 3.
        if (len <= maxDelta || len == 0.0f) return b;
        return a + d / len * maxDelta;
    }
    // Unsigned angle in degrees.
    static float Angle(Vec3 a, Vec3 b) {
        float den = std::sqrt(a.SqrLength() * b.SqrLength());
        if (den < 1e-15f) return 0;
        // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN,
        // hence the clamp.
        float c = std::clamp(Dot(a, b) / den, -1.0f, 1.0f);
        return std::acos(c) * kRad2Deg;
    }
};

struct Color {
    // Opaque white by default, which changes nothing when used as a tint in operator*.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside, so a point on the border of two touching rects is in both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// The largest part of r with the shape of a width x height picture, placed in r by pivot (0 the left
// or bottom edge, 1 the right or top): how a picture that keeps its aspect fills its rect. r itself
// when either height is not positive.
inline Rect FitAspect(Rect r, float width, float height, Vec2 pivot) {
    if (height <= 0 || r.h <= 0) return r;
    const float pictureRatio = width / height, rectRatio = r.w / r.h;
    // A rect wider than the picture keeps its height and loses width: a square picture in 200 x
    // 100 becomes 100 wide, and pivot.x 0.5 moves it right by 50.
    if (rectRatio > pictureRatio) {
        const float old = r.w;
        r.w = r.h * pictureRatio;
        r.x += (old - r.w) * pivot.x;
    } else {
        const float old = r.h;
        r.h = r.w / pictureRatio;
        r.y += (old - r.h) * pivot.y;
    }
    return r;
}

namespace mathf {
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// t is not limited, just as in LerpUnclamped: 0 to 10 at t = 1.5 gives 15. Pass Clamp01(t) to stay
// between the ends.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float MoveTowards(float a, float b, float d) {
    // Returning b itself once it is within d prevents overshoot: 9 towards 10 by 3 gives 10, not
    // 12.
    if (std::fabs(b - a) <= d) return b;
    return a + (b > a ? d : -d);
}
// Wraps an angle difference into [-180, 180].
inline float DeltaAngle(float from, float to) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 350 to 10
    // gives -340, then 20. Exactly 180 and -180 both stay as they are.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace mathf

}  // namespace mc
