#pragma once
// UIBase: the base of every panel. A panel is a template named like its class, copied under the
// screen canvas by the panel manager and driven through OnEnter (shown, fills itself), OnPasue /
// OnResume (another panel covers it / it is on top again) and OnExit (hidden). Hiding never destroys a
// panel, so it keeps its state between showings within a scene.
#include <string>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "ui/UICalls.h"

namespace mc {
class CanvasGroup;
class FieldVisitor;
}  // namespace mc

// Inside a panel class: its registered name, which is also the name of its template.
#define MC_PANEL(Type) MC_CALLABLE(Type)

enum class UIRuningState : int { DisRuning = 0, Runing = 1 };

class UIBase : public mc::Behaviour {
public:
    MC_PANEL(UIBase)
    mc::CanvasGroup* mCanvasGroup = nullptr;
    UIRuningState RuningState = UIRuningState::DisRuning;

    // The creation step: takes the canvas group. Panels that extend it call the base first.
    void Awake() override;
    virtual void Close();
    virtual void OnEnter();
    virtual void OnPasue();
    virtual void OnResume();
    virtual void OnExit();
};
