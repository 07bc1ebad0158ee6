#include "ui/ActionUIBase.h"

#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "frame/CommonExtension.h"
#include "frame/CoroutineMgr.h"

void ActionUIBase::Awake() {
    UIBase::Awake();
    if (mc::Node* content = CommonExtension::FindAll(node(), "Content"))
        uiAnim = content->GetComponent<mc::Animator>();
}

void ActionUIBase::OnEnter() {
    ++showings_;
    UIBase::OnEnter();
    if (uiAnim) uiAnim->SetBool("Open", true);
}

void ActionUIBase::OnExit() {
    if (uiAnim) uiAnim->SetBool("Open", false);
    // The delayed hide belongs to the shared delayed-call manager, which outlives this panel's scene:
    // it must check that the panel still exists, and that it was not shown again meanwhile.
    mc::Ref<ActionUIBase> self(this);
    unsigned showing = showings_;
    CoroutineMgr::Instance()->Open(
        [self, showing] {
            if (ActionUIBase* p = self.get(); p && p->showings_ == showing) p->UIBase::OnExit();
        },
        kCloseDelay);
}

void ActionUIBase::HideNow() {
    ++showings_;
    UIBase::OnExit();
}
