#pragma once
// A tween of one value read and written through callbacks: node transforms, colours, alphas, any float.
// The start value is read when the delay runs out; the end value is fixed then (relative mode adds
// the offset to the start, a resolver may pick the end from the start, as the shortest rotation does).
// At the end of its duration the tween writes exactly the end value.
#include <functional>

#include "engine/Math.h"
#include "engine/TweenCore.h"

namespace mc {

template <class T>
class PropertyTween : public TweenCore {
public:
    std::function<T()> get;
    std::function<void(const T&)> set;
    T to{};
    // Optional: the end value given the start value (overrides to and relative).
    std::function<T(const T& from)> resolveEnd;

    const T& From() const { return from_; }
    const T& End() const { return end_; }

protected:
    void Begin() override {
        from_ = get ? get() : T{};
        if (resolveEnd)
            end_ = resolveEnd(from_);
        else
            end_ = relative ? Add(from_, to) : to;
    }
    void Apply(float e, float linear, bool) override {
        if (!set) return;
        if (linear >= 1.0f)
            set(end_);
        else if (linear <= 0.0f)
            set(from_);
        else
            set(Mix(from_, end_, e));
    }

private:
    static float Add(float a, float b) { return a + b; }
    static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static float Mix(float a, float b, float t) { return a + (b - a) * t; }
    static Vec3 Mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

    T from_{};
    T end_{};
};

}  // namespace mc
