#include "engine/Input.h"

namespace mc {
namespace {
struct InputState {
    std::vector<PointerEvent> queued, frame;
    std::vector<std::string> queuedKeys, frameKeys;
    Vec2 position;
    bool held = false, down = false, up = false;
};
InputState& S() {
    static InputState s;
    return s;
}
}  // namespace

void Input::Push(const PointerEvent& e) { S().queued.push_back(e); }

void Input::BeginFrame() {
    auto& s = S();
    s.frame.swap(s.queued);
    s.queued.clear();
    s.frameKeys.swap(s.queuedKeys);
    s.queuedKeys.clear();
    s.down = s.up = false;
    for (auto& e : s.frame) {
        s.position = e.position;
        if (e.type == PointerEvent::Type::Down) {
            s.held = true;
            s.down = true;
        } else if (e.type == PointerEvent::Type::Up) {
            s.held = false;
            s.up = true;
        }
    }
}

const std::vector<PointerEvent>& Input::FrameEvents() { return S().frame; }
Vec2 Input::MousePosition() { return S().position; }
bool Input::GetMouseButton(int b) { return b == 0 && S().held; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().down; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().up; }
void Input::Reset() { S() = InputState{}; }
void Input::PushKey(const std::string& name) { S().queuedKeys.push_back(name); }
const std::vector<std::string>& Input::FrameKeys() { return S().frameKeys; }

}  // namespace mc
