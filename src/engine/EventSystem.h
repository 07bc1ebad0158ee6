#pragma once
// Routes pointer input to the UI: the frame loop's Input step. For each pointer event of the frame
// it finds the topmost raycast target under the pointer (overlay canvases before world-space ones,
// each in reverse drawing order; inactive nodes, disabled graphics, raycastTarget false, canvas
// groups with blocksRaycasts false, points outside masks and RaycastFilter vetoes are skipped) and
// sends down / up / click / begin-drag / drag / end-drag / drop to the first handler on that node
// or up its parents. Moving further than dragThreshold (reference pixels) from the press with a
// drag handler present starts a drag; a drag suppresses the click.
//
// Install with World::Get().SetFrameStep(FramePhase::Input, &EventSystem::Get()).
#include <vector>

#include "engine/CanvasWalker.h"
#include "engine/Input.h"
#include "engine/PointerEventData.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace mc {

class Graphic;

struct RaycastResult {
    Node* node = nullptr;
    Graphic* graphic = nullptr;
};

class EventSystem : public FrameStep {
public:
    static EventSystem& Get();

    void Step() override;
    // Handles one pointer event now (the step calls it for each event of the frame).
    void Process(const PointerEvent& e);
    // Forgets a press or drag in progress (tests; World::Reset does not know about it).
    void Reset();

    // Raycast targets under a screen point, topmost first.
    void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out);
    // The topmost raycast target's node, or nullptr.
    Node* Raycast(Vec2 screen);
    bool IsPointerOverUI() { return Raycast(Input::MousePosition()) != nullptr; }
    bool IsPointerOverUI(Vec2 screen) { return Raycast(screen) != nullptr; }

    float dragThreshold = 10;  // reference pixels (640 x 1136 screen), scaled to the actual screen
    bool IsPressed() const { return pressed_; }
    bool IsDragging() const { return pressed_ && dragging_; }
    const PointerEventData& Current() const { return data_; }

private:
    EventSystem() = default;
    void BuildTargets();
    void Down(Vec2 p);
    void Move(Vec2 p);
    void Up(Vec2 p);
    float ThresholdPixels() const;

    PointerEventData data_;
    Ref<Node> press_, drag_, click_;
    bool pressed_ = false, dragging_ = false;
    CanvasWalker walker_;
    std::vector<const CanvasItem*> overlay_, world_;
    std::vector<Canvas*> roots_;
    std::vector<RaycastResult> hits_;
};

}  // namespace mc
