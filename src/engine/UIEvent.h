#pragma once
// A list of listeners that a widget calls (a button's onClick, a slider's onValueChanged).
// Listeners run in the order they were added; a listener may add or remove listeners while the
// event runs (changes apply from the next invocation).
#include <functional>
#include <utility>
#include <vector>

namespace mc {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener f) {
        listeners_.push_back({++nextId_, std::move(f)});
        return nextId_;
    }
    void RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        auto copy = listeners_;  // listeners may change the list
        for (auto& [id, f] : copy)
            if (f) f(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 0;
};

}  // namespace mc
