/*
 * Gives the meta-game panels stateless helpers for changing their layouts and reaching other
 * services. The versions that take a path look the part up with Find and hand the node, possibly
 * null, to the next step, which tests it; a missing part therefore ends the call quietly.
 * RewardedAdvert is the one helper whose effect may come after it has returned.
 */
#include "meta/MetaUi.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "frame/CommonExtension.h"
#include "frame/FBMgr.h"
#include "frame/GameRoot.h"
#include "ui/LanguageManager.h"
#include "ui/SDKMgr.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"
#include "ui/UIManager.h"

mc::Node* MetaUi::Find(mc::Node* root, const std::string& path) {
    return root ? CommonExtension::FindAll(root, path) : nullptr;
}

void MetaUi::SetText(mc::Node* n, const std::string& text) {
    if (auto* t = n ? n->GetComponent<mc::Text>() : nullptr) t->SetText(text);
}

void MetaUi::SetText(mc::Node* root, const std::string& path, const std::string& text) {
    SetText(Find(root, path), text);
}

void MetaUi::SetSprite(mc::Node* n, const std::string& sprite, bool nativeSize) {
    auto* img = n ? n->GetComponent<mc::Image>() : nullptr;
    if (!img) return;
    img->SetSprite(sprite);
    // Must follow SetSprite, since the size is taken from the picture now set.
    if (nativeSize) img->SetNativeSize();
}

void MetaUi::SetPartSprite(mc::Node* root, const std::string& path, const std::string& sprite,
                           bool nativeSize) {
    SetSprite(Find(root, path), sprite, nativeSize);
}

void MetaUi::SetActive(mc::Node* root, const std::string& path, bool on) {
    CommonExtension::SetActive(Find(root, path), on);
}

void MetaUi::SetFill(mc::Node* n, float f) {
    if (!n) return;
    // Setting the value without notice keeps a mere redraw from firing the slider's change
    // listeners.
    if (auto* s = n->GetComponent<mc::Slider>())
        s->SetValueWithoutNotify(f);
    else if (auto* img = n->GetComponent<mc::Image>())
        img->fillAmount = f;
}

mc::Button* MetaUi::ButtonOf(mc::Node* root, const std::string& path) {
    mc::Node* n = Find(root, path);
    return n ? n->GetComponent<mc::Button>() : nullptr;
}

// Panels bind again on each refresh; without the clearing, one press would run the action several
// times. Null is accepted, so the result of ButtonOf can be passed straight in.
void MetaUi::Rebind(mc::Button* b, std::function<void()> onClick) {
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(std::move(onClick));
}

std::string MetaUi::Text(const std::string& key) {
    return LanguageManager::Instance()->GetString(key);
}

std::string MetaUi::KeyText(const std::string& key) {
    return key.empty() ? std::string() : Text(key);
}

void MetaUi::ButtonSound() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
}

UIBase* MetaUi::Open(const std::string& panel) {
    return UIManager::Instance()->OpenUI(panel);
}

// False when no hall is registered or when the call itself reports failure.
bool MetaUi::CallHall(const std::string& method) {
    UIBase* hall = UIManager::Instance()->GetRegistered("GameHallPanel");
    return hall && UICalls::Call(hall->node(), "GameHallPanel." + method);
}

// With noad the reward runs before this returns, otherwise later from the callback, so callers
// must not count on either order. The noad path uses neither name nor owner.
void MetaUi::RewardedAdvert(const std::string& name, std::function<void()> reward, mc::Object* owner) {
    if (GameRoot::Instance()->noad) {
        reward();
        return;
    }
    SDKMgr* sdk = SDKMgr::Instance();
    sdk->SendEvent("ad_click");
    sdk->AddCallback(name, std::move(reward), owner);
}

void MetaUi::AdButtonShown() {
    FBMgr::Instance()->SendEvent("fb_ad_button_show", "reward_video", "广告位按钮展示");
}
