/*
 * Default panel reactions: entering and leaving switch both the node and the running state, while
 * pausing and resuming change only the state, so a covered panel's node stays active.
 */
#include "ui/UIBase.h"

#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "ui/UIManager.h"

void UIBase::Awake() {
    mCanvasGroup = node()->GetComponent<mc::CanvasGroup>();
}

void UIBase::Close() {
    UIManager::Instance()->CloseUI(this);
}

void UIBase::OnEnter() {
    node()->SetActive(true);
    RuningState = UIRuningState::Runing;
}

void UIBase::OnPasue() {
    RuningState = UIRuningState::DisRuning;
}

void UIBase::OnResume() {
    RuningState = UIRuningState::Runing;
}

void UIBase::OnExit() {
    node()->SetActive(false);
    RuningState = UIRuningState::DisRuning;
}
