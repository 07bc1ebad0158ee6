/*
 * Fits a root overlay canvas to the screen. UpdateLayout sizes the rectangle to the screen divided
 * by ScaleFactor and scales the node by that same factor, so the canvas covers the screen while
 * its children work in reference units.
 */
#include "engine/Canvas.h"

#include <cmath>

#include "engine/Device.h"
#include "engine/Fields.h"
#include "engine/NamedEnum.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"

namespace mc {

Canvas* Canvas::Of(const Node* n) {
    return n ? n->GetComponentInParent<Canvas>() : nullptr;
}

bool Canvas::IsRoot() const {
    return !node() || !node()->Parent() || !Of(node()->Parent());
}

// Each step searches from the parent node, since a search from the canvas's own node would find
// the same canvas again and never end.
Canvas* Canvas::RootCanvas() {
    Canvas* c = this;
    while (c->node() && c->node()->Parent())
        if (Canvas* up = Of(c->node()->Parent()))
            c = up;
        else
            break;
    return c;
}

// Blends the two ratios as logarithms. With reference 640 x 1136 on a 1280 x 1136 screen and a
// match of 0.5, the logs are 1 and 0, and the factor is 2^0.5, about 1.41. The screen size is held
// to at least 1 because the logarithm of 0 is not finite.
float Canvas::ScaleFactor() const {
    if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float w = static_cast<float>(std::max(1, Device::ScreenWidth()));
    const float h = static_cast<float>(std::max(1, Device::ScreenHeight()));
    const float m = mathf::Clamp01(matchWidthOrHeight);
    const float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
    return std::pow(2.0f, mathf::Lerp(logW, logH, m));
}

void Canvas::Awake() {
    // UpdateLayout sets a size only when this component exists, so it is added first.
    if (!GetComponent<RectTransform>()) node()->AddComponent<RectTransform>();
    UpdateLayout();
}

void Canvas::UpdateLayout() {
    if (renderMode != RenderMode::ScreenSpaceOverlay || !IsRoot()) return;
    Node* n = node();
    const float s = ScaleFactor();
    const float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
    if (auto* rt = GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = {w / s, h / s};
    }
    n->localEulerAngles = {0, 0, 0};
    if (!n->Parent()) {
        n->localPosition = {w * 0.5f, h * 0.5f, 0};
        n->localScale = {s, s, 1};
    } else {
        // Overlay canvases ignore their parents' transforms.
        Vec3 ps = n->Parent()->LossyScale();
        // Dividing by the parent's scale leaves a net scale of s: a factor of 2 under a parent
        // scaled by 4 becomes 0.5.
        n->localScale = {ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, 1};
        n->SetPosition({w * 0.5f, h * 0.5f, 0});
    }
}

void Canvas::Fields(FieldVisitor& v) {
    static const char* const modes[] = {"ScreenSpaceOverlay", "WorldSpace"};
    NamedEnum::Field(v, "Canvas", "renderMode", renderMode, modes);
    v.Field("sortingOrder", sortingOrder);
    v.Field("overrideSorting", overrideSorting);
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
    v.Field("scaleWithScreenSize", scaleWithScreenSize);
    v.Field("receivesInput", receivesInput);
}

}  // namespace mc
