#pragma once
// A push button: a click (press and release on it without dragging) while interactable runs its
// onClick listeners. Listeners come from code (onClick.AddListener) or from the template: each
// text of the "onClick" field is handed to the call handler the game installs with
// SetCallHandler (the engine does not interpret it; e.g. "GameMainPanel.GamePause").
// Persistent calls run before listeners added by code.
//
// Template fields: onClick (list of call texts), and those of Selectable.
#include <functional>
#include <string>
#include <vector>

#include "engine/Selectable.h"
#include "engine/UIEvent.h"

namespace mc {

class Button : public Selectable, public PointerClickHandler {
public:
    MC_COMPONENT(Button)
    UIEvent<> onClick;
    std::vector<std::string> persistentCalls;

    using CallHandler = std::function<void(Button&, const std::string& call)>;
    static void SetCallHandler(CallHandler handler);

    // Runs the click as if the player had clicked (when interactable).
    void Press();

    void OnPointerClick(PointerEventData& e) override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace mc
