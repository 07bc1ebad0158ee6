/*
 * Collects pointer events, keys and key names as they arrive and serves them to readers one frame
 * at a time. Pushed input waits in queues that no query reads until BeginFrame moves it into the
 * frame lists. Button and position state is worked out there too, so answers stay the same until
 * the next BeginFrame or Reset.
 */
#include "engine/Input.h"

namespace mc {
namespace {
struct InputState {
    std::vector<PointerEvent> queued, frame;
    std::vector<Key> queuedKeys, frameKeys;
    void (*observePointer)(const PointerEvent&) = nullptr;
    void (*observeKey)(Key) = nullptr;
    std::vector<std::string> queuedKeyNames, frameKeyNames;
    Vec2 position;
    bool held = false, down = false, up = false;
};
InputState& S() {
    static InputState s;
    return s;
}
}  // namespace

void Input::Push(const PointerEvent& e) {
    // Runs at push time, so the observer sees the event before the frame that delivers it.
    if (S().observePointer) S().observePointer(e);
    S().queued.push_back(e);
}

void Input::PushKey(Key k) {
    if (S().observeKey) S().observeKey(k);
    S().queuedKeys.push_back(k);
}

void Input::SetObserver(void (*pointer)(const PointerEvent&), void (*key)(Key)) {
    S().observePointer = pointer;
    S().observeKey = key;
}

const std::vector<Key>& Input::FrameKeys() {
    return S().frameKeys;
}

bool Input::GetKeyDown(Key k) {
    for (Key f : S().frameKeys)
        if (f == k) return true;
    return false;
}

void Input::BeginFrame() {
    auto& s = S();
    // The swap drops the previous frame's events and lets both vectors keep their storage;
    // references from FrameEvents see the new contents.
    s.frame.swap(s.queued);
    s.queued.clear();
    s.frameKeys.swap(s.queuedKeys);
    s.queuedKeys.clear();
    s.frameKeyNames.swap(s.queuedKeyNames);
    s.queuedKeyNames.clear();
    // Edges last one frame, while held carries over. A Down then Up within one frame leaves down
    // and up true but held false.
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

const std::vector<PointerEvent>& Input::FrameEvents() {
    return S().frame;
}
Vec2 Input::MousePosition() {
    return S().position;
}
bool Input::GetMouseButton(int b) {
    return b == 0 && S().held;
}
bool Input::GetMouseButtonDown(int b) {
    return b == 0 && S().down;
}
bool Input::GetMouseButtonUp(int b) {
    return b == 0 && S().up;
}
void Input::Reset() {
    // The observer belongs to the application, not to the input of one run.
    auto pointer = S().observePointer;
    auto key = S().observeKey;
    // Also discards input still queued.
    S() = InputState{};
    S().observePointer = pointer;
    S().observeKey = key;
}
void Input::PushKeyName(const std::string& name) {
    S().queuedKeyNames.push_back(name);
}
const std::vector<std::string>& Input::FrameKeyNames() {
    return S().frameKeyNames;
}

}  // namespace mc
