/*
 * Keeps a list of the enabled cameras, from which Main picks, and converts between screen pixels
 * and world units. Both conversions measure from the screen centre, which is where the camera's
 * node sits, and share PixelsPerUnit.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/Device.h"
#include "engine/Fields.h"
#include "engine/Node.h"

namespace mc {
namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

void Camera::OnEnable() {
    Enabled().push_back(this);
}
void Camera::OnDisable() {
    auto& c = Enabled();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : Enabled()) {
        if (c->node()->tag == "MainCamera") return c;
        // The strict comparison keeps the camera enabled first when depths are equal.
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

// A screen 2272 pixels high with size 5.68 gives 2272 / 11.36 = 200. A size of zero or less yields
// 1 instead of a division by zero.
float Camera::PixelsPerUnit() const {
    float h = static_cast<float>(Device::ScreenHeight());
    return orthographicSize > 0 ? h / (2 * orthographicSize) : 1.0f;
}

float Camera::ViewWidth() const {
    float h = static_cast<float>(std::max(1, Device::ScreenHeight()));
    return ViewHeight() * static_cast<float>(Device::ScreenWidth()) / h;
}

// At 100 pixels per unit on a 640 pixel wide screen, x = 420 lies one unit right of the camera.
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    Vec3 c = node()->Position();
    float ppu = PixelsPerUnit();
    return {c.x + (s.x - Device::ScreenWidth() * 0.5f) / ppu,
            c.y + (s.y - Device::ScreenHeight() * 0.5f) / ppu, c.z + s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec3 c = node()->Position();
    float ppu = PixelsPerUnit();
    return {(w.x - c.x) * ppu + Device::ScreenWidth() * 0.5f,
            (w.y - c.y) * ppu + Device::ScreenHeight() * 0.5f, w.z - c.z};
}

void Camera::Fields(FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
    v.Field("backgroundColor", backgroundColor);
    v.Field("depth", depth);
}

}  // namespace mc
