/*
 * Flattens canvas trees into a list of graphics and the layers they belong to. AddCanvas opens a
 * layer and starts Walk, which appends items in tree order; Order then sorts the layers and
 * gathers their items. Walk takes its state by value, so what a node changes reaches its subtree
 * but not its siblings. Order hands out pointers into items, which hold only until that vector
 * changes.
 */
#include "engine/CanvasWalker.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace mc {
namespace {
// Rectangles that do not overlap give a size of 0, never a negative one: spans 0 to 10 and 20 to
// 30 yield x 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

void CanvasWalker::Clear() {
    items.clear();
    layers.clear();
}

void CanvasWalker::AddCanvas(Canvas* canvas, const Affine2D& world, float pixelScale) {
    CanvasLayer l;
    l.canvas = l.root = canvas;
    l.sortingOrder = canvas->sortingOrder;
    // Equals the index the layer is about to get, which is why it can serve as the items' layer
    // number.
    l.order = static_cast<int>(layers.size());
    l.pixelScale = pixelScale;
    l.world = canvas->renderMode == Canvas::RenderMode::WorldSpace;
    l.depth = world.z;
    layers.push_back(l);
    State st;
    st.layer = l.order;
    Walk(canvas->node(), world, st, true, pixelScale);
}

// Reads all components of the node before listing its graphics, so a group, mask or nested canvas
// applies to them even when it comes later in the component list. Children follow, and so are
// drawn over their parent within a layer.
void CanvasWalker::Walk(Node* n, const Affine2D& world, State st, bool isRoot, float pixelScale) {
    if (!n->ActiveSelf() || n->IsDestroying()) return;
    // A fixed array avoids an allocation per node; graphics beyond the eighth are left out.
    Graphic* graphics[8];
    int graphicCount = 0;
    bool hideOwnGraphic = false;
    for (auto& c : n->Components()) {
        Component* comp = c.get();
        if (!comp->IsActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            // Drops the inherited values before the group's own are applied: alpha 0.8 under a
            // group of 0.5 stays 0.8 instead of becoming 0.4.
            if (g->ignoreParentGroups) {
                st.alpha = 1;
                st.blocks = true;
            }
            st.alpha *= g->alpha;
            st.blocks = st.blocks && g->blocksRaycasts;
        } else if (auto* m = dynamic_cast<RectMask2D*>(comp)) {
            if (auto* rt = n->GetComponent<RectTransform>()) {
                const Rect r = rt->LocalRect();
                // Clips are axis-aligned, so a turned mask is represented by the box around its
                // four transformed corners, which is larger than the mask itself.
                const Vec2 cs[4] = {world.Apply({r.x, r.y}), world.Apply({r.x + r.w, r.y}),
                                    world.Apply({r.x + r.w, r.y + r.h}), world.Apply({r.x, r.y + r.h})};
                Vec2 lo = cs[0], hi = cs[0];
                for (const Vec2& p : cs) {
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
                const Rect box{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
                st.clip = st.hasClip ? Intersect(st.clip, box) : box;
                st.hasClip = true;
            }
            if (!m->showMaskGraphic) hideOwnGraphic = true;
        } else if (auto* cv = dynamic_cast<Canvas*>(comp); cv && !isRoot && cv->overrideSorting) {
            // Copied from the enclosing layer to keep its root, pixel scale, world flag and depth.
            // It has to be a copy, since push_back may move the vector's storage.
            CanvasLayer l = layers[static_cast<size_t>(st.layer)];
            l.canvas = cv;
            l.sortingOrder = cv->sortingOrder;
            l.order = static_cast<int>(layers.size());
            layers.push_back(l);
            st.layer = l.order;
        } else if (auto* gr = dynamic_cast<Graphic*>(comp); gr && graphicCount < 8) {
            graphics[graphicCount++] = gr;
        }
    }
    for (int i = 0; i < graphicCount; ++i) {
        CanvasItem it;
        it.graphic = graphics[i];
        it.world = world;
        it.alpha = st.alpha;
        it.blocksRaycasts = st.blocks;
        // A hidden mask picture is still listed, so whoever draws the items has to check this
        // flag.
        it.drawn = !hideOwnGraphic;
        it.layer = st.layer;
        // A mask clips what is below it, and its own picture lies inside its rect anyway.
        it.hasClip = st.hasClip;
        it.clip = st.clip;
        items.push_back(it);
    }
    const auto& kids = n->Children();
    for (size_t i = 0; i < kids.size(); ++i) {
        Node* k = kids[i];
        if (!k->ActiveSelf() || k->IsDestroying()) continue;
        if (auto* rt = k->GetComponent<RectTransform>()) rt->Sync();  // before its matrix is taken
        Walk(k, world.Then(*k), st, false, pixelScale);
    }
}

// The index vector is a member reused between calls to save allocations, so even this const method
// writes to the walker.
void CanvasWalker::Order(bool wantWorld, std::vector<const CanvasItem*>& out) const {
    out.clear();
    // Layers are few; order their indices, then list items layer by layer (tree order inside).
    std::vector<int>& idx = order_;
    idx.resize(layers.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    // Discovery order breaks ties, so a plain sort will do (a stable sort allocates).
    std::sort(idx.begin(), idx.end(), [&](int a, int b) {
        const CanvasLayer &la = layers[static_cast<size_t>(a)], &lb = layers[static_cast<size_t>(b)];
        // Sorting orders 0, 5, 0 give the layer sequence 0, 2, 1.
        if (la.sortingOrder != lb.sortingOrder) return la.sortingOrder < lb.sortingOrder;
        return la.order < lb.order;
    });
    for (int li : idx) {
        if (layers[static_cast<size_t>(li)].world != wantWorld) continue;
        for (const CanvasItem& it : items)
            if (it.layer == li) out.push_back(&it);
    }
}

void CanvasWalker::FindRootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    struct Search {
        static void In(Node* n, std::vector<Canvas*>& out) {
            if (!n->ActiveSelf() || n->IsDestroying()) return;
            if (auto* c = n->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) {
                out.push_back(c);
                // Canvases further down are met by Walk as part of this tree, so the search ends
                // here. Below a disabled canvas it goes on.
                return;
            }
            for (Node* ch : n->Children()) In(ch, out);
        }
    };
    for (Node* r : World::Get().Roots()) Search::In(r, out);
}

}  // namespace mc
