/*
 * Glides a scroll view until a chosen item sits in the middle of the viewport. Init fills the
 * references the scene left empty, and Nevigate does nothing until all four are there. Nevigate
 * measures how far apart the item's and the viewport's centres are, turns that distance into a
 * share of the scrollable length, and tweens the normalised position by that share.
 */
#include "meta/ScrollViewNevigation.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Tweens.h"

void ScrollViewNevigation::Fields(mc::FieldVisitor& v) {
    v.Link("scrollRect", scrollRect);
    v.Link("scrollRect_rect", scrollRect_rect);
    v.Link("viewport", viewport);
    v.Link("content", content);
}

void ScrollViewNevigation::Init() {
    if (!scrollRect) scrollRect = node()->GetComponent<mc::ScrollRect>();
    if (!scrollRect_rect) scrollRect_rect = mc::RectTransform::Of(node());
    if (!viewport) viewport = mc::RectTransform::Of(node()->FindPath("Viewport"));
    if (!content) content = mc::RectTransform::Of(node()->FindPath("Viewport/MapContent"));
}

mc::Vec3 ScrollViewNevigation::ConvertLocalPosToWorldPos(mc::RectTransform* target) {
    if (!target) return {};
    target->SyncChain();
    const mc::Vec2 size = target->Size();
    // localPosition is where the pivot lies, so the way from pivot to centre is added. A 100 by 40
    // rectangle with pivot (0, 0) has its centre 50 right and 20 up from it.
    const mc::Vec3 local = target->node()->localPosition +
                           mc::Vec3{(0.5f - target->pivot.x) * size.x, (0.5f - target->pivot.y) * size.y, 0};
    mc::Node* parent = target->node()->Parent();
    return parent ? parent->TransformPoint(local) : local;
}

void ScrollViewNevigation::Nevigate(mc::RectTransform* item) {
    if (!item || !scrollRect || !scrollRect_rect || !viewport || !content) return;
    mc::Node* frame = scrollRect_rect->node();
    // Both centres as vectors of the scroll view's frame (its rotation and scale, not its place).
    const mc::Vec3 origin = frame->InverseTransformPoint({0, 0, 0});
    const mc::Vec3 a = frame->InverseTransformPoint(ConvertLocalPosToWorldPos(item)) - origin;
    const mc::Vec3 b = frame->InverseTransformPoint(ConvertLocalPosToWorldPos(viewport)) - origin;
    const mc::Vec3 d = b - a;
    const float spanX = content->Width() - viewport->Width();
    const float spanY = content->Height() - viewport->Height();
    // Normalised position 0 to 1 covers content size minus viewport size. With content 3000 wide,
    // a viewport of 1000 and an item 500 right of the middle, d.x is -500 and delta.x is -0.25, so
    // the position rises by 0.25. An axis with nothing to scroll has span 0 and stays put instead
    // of dividing by it.
    const mc::Vec2 delta{spanX != 0 ? d.x / spanX : 0, spanY != 0 ? d.y / spanY : 0};
    const mc::Vec2 now = scrollRect->NormalizedPosition();
    // The clamp stops the glide at the content's edge, so an item near the border may end off
    // centre.
    const mc::Vec3 target{std::clamp(now.x - delta.x, 0.0f, 1.0f), std::clamp(now.y - delta.y, 0.0f, 1.0f),
                          0};
    mc::ScrollRect* sr = scrollRect;
    mc::Tweens::Vector(
        [sr] {
            const mc::Vec2 p = sr->NormalizedPosition();
            return mc::Vec3{p.x, p.y, 0};
        },
        [sr](mc::Vec3 p) {
            sr->SetNormalizedPosition({p.x, p.y});
        },
        target, kGlideSeconds)
        .SetTarget(node());
}
