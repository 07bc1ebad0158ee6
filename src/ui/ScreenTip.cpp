/*
 * Puts one line of text over every scene for a few seconds. Show builds the canvas, band and label
 * on first use and later reuses them, while Raise sets the text and restarts the countdown that
 * Update runs down. The countdown stands still while the pause or focus callbacks report the
 * player away. Install has to run once before the save and level faults reach Show.
 */
#include "ui/ScreenTip.h"

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ReferenceScreen.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/GameRoot.h"
#include "path/RootCalls.h"
#include "ui/LanguageManager.h"

namespace {
// Above every panel canvas of the scenes.
constexpr int kSortingOrder = 1000;
// Turns null when the component is destroyed, so the next Show builds a new tip.
mc::Ref<ScreenTip> current;
}  // namespace

// Only a failed save passes on whether the player is away; a broken level counts as seen at once.
void ScreenTip::Install() {
    GameRoot::onSaveFailed = [](bool away) { Show(kSaveFailedKey, away); };
    RootCalls::onLevelBroken = [] { Show(kLevelBrokenKey, false); };
}

ScreenTip* ScreenTip::Current() {
    return current.get();
}

void ScreenTip::Show(const std::string& textKey, bool away) {
    ScreenTip* tip = Current();
    if (!tip) {
        mc::Node* root = mc::Node::Create(kNodeName);
        root->AddComponent<mc::RectTransform>();
        auto* canvas = root->AddComponent<mc::Canvas>();
        canvas->renderMode = mc::Canvas::RenderMode::ScreenSpaceOverlay;
        canvas->sortingOrder = kSortingOrder;
        canvas->referenceResolution = {mc::kReferenceScreenWidth, mc::kReferenceScreenHeight};
        canvas->scaleWithScreenSize = true;
        canvas->receivesInput = false;
        mc::World::Get().DontDestroyOnLoad(root);

        // A dark band across the upper screen with the text on it.
        mc::Node* band = mc::Node::Create("ScreenTipLine", root);
        auto* rect = band->AddComponent<mc::RectTransform>();
        // Both anchors share one height, so sizeDelta gives the band's height of 96, while its
        // width follows the screen: 900 units on a canvas 1000 wide.
        rect->anchorMin = {0.05f, 0.8f};
        rect->anchorMax = {0.95f, 0.8f};
        rect->sizeDelta = {0, 96};
        rect->SetAnchoredPosition({0, 0});
        auto* back = band->AddComponent<mc::Image>();
        back->color = {0, 0, 0, 0.7f};
        back->raycastTarget = false;
        mc::Node* label = mc::Node::Create("Text", band);
        label->AddComponent<mc::RectTransform>()->StretchToParent();
        auto* text = label->AddComponent<mc::Text>();
        text->fontSize = 28;
        text->alignment = mc::Text::Alignment::MiddleCenter;
        text->color = {1, 1, 1, 1};
        text->raycastTarget = false;

        // The component sits on the root and not on the band, so hiding the band leaves the
        // component's own node active.
        tip = root->AddComponent<ScreenTip>();
        tip->line_ = band;
        current = tip;
    }
    tip->Raise(textKey, away);
}

// There is no queue: a second tip replaces the text of the first and gets the full time again.
// Needs line_ to be set, which Show does before calling.
void ScreenTip::Raise(const std::string& textKey, bool away) {
    text_ = LanguageManager::Instance()->GetString(textKey);
    if (mc::Node* label = line_->FindChild("Text"))
        if (auto* t = label->GetComponent<mc::Text>()) t->SetText(text_);
    line_->SetActive(true);
    left_ = kShowSeconds;
    away_ = away;
}

bool ScreenTip::Showing() const {
    return line_ && line_->ActiveSelf();
}

void ScreenTip::Update() {
    if (!Showing() || away_) return;
    // Real seconds: a paused game (time scale 0) still lets the tip go.
    left_ -= mc::Time::unscaledDeltaTime;
    // Hidden, not destroyed, so the next tip can reuse the nodes.
    if (left_ <= 0) line_->SetActive(false);
}

// Shares one flag with the focus callback, so the latest event decides. A tip interrupted with 1
// second left goes on from that second when the player returns.
void ScreenTip::OnApplicationPause(bool paused) {
    away_ = paused;
}
void ScreenTip::OnApplicationFocus(bool focused) {
    away_ = !focused;
}
