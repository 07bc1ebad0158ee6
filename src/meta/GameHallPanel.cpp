// GameHallPanel: creation, the mode buttons, the buttons that open other panels, tip lines.
#include "meta/GameHallPanel.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "frame/CommonExtension.h"
#include "frame/GameRoot.h"
#include "meta/GetCoinPanel.h"
#include "ui/LanguageManager.h"
#include "ui/PreLevelPanel.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"
#include "ui/UIManager.h"

namespace {
// Sets the hall up from the save record and answers its buttons. Awake picks the chapter, draws
// the map, the counters and the labels, and Start then connects the wheel and heart buttons and
// begins the coin and heart display. The button handlers either switch between the hall picture
// and the map or ask UIManager for another panel, at times followed by a call on it. Tip lines run
// through one timed routine and a flag per line, which OnDisable resets because a hidden panel's
// timers no longer do.
void ButtonSound() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
}

// Opens a panel by class name; the call text then reaches a method of that panel's class (panels of
// other features are known here only by name).
UIBase* OpenPanel(const char* name, const char* thenCall = nullptr) {
    UIBase* p = UIManager::Instance()->OpenUI(name);
    // The call text is the class name, a dot and the method, so Button_Bag sends
    // "GameBagPanel.InitGameBag". When the panel did not open, no call goes out and the caller
    // gets null.
    if (p && thenCall) UICalls::Call(p->node(), std::string(name) + "." + thenCall);
    return p;
}
}  // namespace

// Each text here is the key by which a method is reached from the layout or from another panel's
// call text. The compiler does not check the texts, so a renamed method must keep its old key, odd
// spelling included, or every place that uses the text has to change with it.
void GameHallPanel::RegisterCalls() {
    UICalls::Register<GameHallPanel>("btn_chuangguan", &GameHallPanel::btn_chuangguan);
    UICalls::Register<GameHallPanel>("btn_fanhui", &GameHallPanel::btn_fanhui);
    UICalls::Register<GameHallPanel>("btn_EndLessGame", &GameHallPanel::btn_EndLessGame);
    UICalls::Register<GameHallPanel>("Button_QuickStart", &GameHallPanel::Button_QuickStart);
    UICalls::Register<GameHallPanel>("Button_Bag", &GameHallPanel::Button_Bag);
    UICalls::Register<GameHallPanel>("Button_Quest", &GameHallPanel::Button_Quest);
    UICalls::Register<GameHallPanel>("Button_Pet", &GameHallPanel::Button_Pet);
    UICalls::Register<GameHallPanel>("Button_Setting", &GameHallPanel::Button_Setting);
    UICalls::Register<GameHallPanel>("Button_Chapter", &GameHallPanel::Button_Chapter);
    UICalls::Register<GameHallPanel>("Button_Cat", &GameHallPanel::Button_Cat);
    UICalls::Register<GameHallPanel>("Button_GetMoney", &GameHallPanel::Button_GetMoney);
    UICalls::Register<GameHallPanel>("Button_Shop", &GameHallPanel::Button_Shop);
    UICalls::Register<GameHallPanel>("Button_OpenStarRewardPanel",
                                     &GameHallPanel::Button_OpenStarRewardPanel);
    UICalls::Register<GameHallPanel>("Button_OpenUnLockPanel", &GameHallPanel::Button_OpenUnLockPanel);
    UICalls::Register<GameHallPanel>("ShowWheelPanel", &GameHallPanel::ShowWheelPanel);
    UICalls::Register<GameHallPanel>("ShowLiftPanel", &GameHallPanel::ShowLiftPanel);
    UICalls::Register<GameHallPanel>("EnterLevel", &GameHallPanel::EnterLevel);
    UICalls::Register<GameHallPanel>("JudgeOpenDailyRewardPanel", &GameHallPanel::JudgeOpenDailyRewardPanel);
    UICalls::Register<GameHallPanel>("LingquStarBox", &GameHallPanel::LingquStarBox);
    UICalls::Register<GameHallPanel>("Fresh", &GameHallPanel::Fresh);
    UICalls::Register<GameHallPanel>("FreshCatBtn", &GameHallPanel::FreshCatBtn);
    UICalls::Register<GameHallPanel>("FreshRedDotState", &GameHallPanel::FreshRedDotState);
    UICalls::Register<GameHallPanel>("ShowStarBoxState", &GameHallPanel::ShowStarBoxState);
    UICalls::Register<GameHallPanel>("AddReawardMoney", &GameHallPanel::AddReawardMoney);
    UICalls::Register<GameHallPanel>("AddRewardHeart", &GameHallPanel::AddRewardHeart);
    UICalls::Register<GameHallPanel>("Showad", &GameHallPanel::Showad);
    UICalls::Register<GameHallPanel>("close", &GameHallPanel::close);
}

// The texts are the names under which the visitor knows the members, so they have to agree with
// the data it works on. TextLife, LifeTime, BtnHeart and BtnWheel are not listed: Awake looks them
// up by node name instead.
void GameHallPanel::Fields(mc::FieldVisitor& v) {
    v.Field("currentChapter", currentChapter);
    v.Link("mapContanier", mapContanier);
    v.Link("MapContent_Transform", MapContent_Transform);
    v.Link("forwardArrow_Transform", forwardArrow_Transform);
    v.Link("BackArrow_Transform", BackArrow_Transform);
    v.Link("MaxLevel_Text", MaxLevel_Text);
    v.Link("MoneyText_Text", MoneyText_Text);
    v.Link("ClickRigion_Button", ClickRigion_Button);
    v.Link("TextStar_Text", TextStar_Text);
    v.Link("Facade_Transform", Facade_Transform);
    v.Link("StarboxSlider_Transform", StarboxSlider_Transform);
    v.Link("Cat_Slider_Transform", Cat_Slider_Transform);
    v.Link("LifeIcon_Transform", LifeIcon_Transform);
}

mc::Node* GameHallPanel::Find(const std::string& name) const {
    return CommonExtension::FindAll(node(), name);
}

// The key goes through LanguageManager before it is shown. A null node, or one without a Text, is
// passed over, so a layout that lacks a label does not stop Awake.
void GameHallPanel::SetLabel(mc::Node* textNode, const std::string& key) {
    if (auto* t = textNode ? textNode->GetComponent<mc::Text>() : nullptr)
        t->SetText(LanguageManager::Instance()->GetString(key));
}

// The chapter has to be settled before the map calls, which all read currentChapter. Level 20
// gives 19 / 20 + 1 = 1, level 21 gives 20 / 20 + 1 = 2, and level 500 gives 25, which the clamp
// brings down to 10.
void GameHallPanel::Awake() {
    UIBase::Awake();
    if (mc::Node* n = Find("TextLife")) TextLife = n->GetComponent<mc::Text>();
    if (mc::Node* n = Find("TextTime")) LifeTime = n->GetComponent<mc::Text>();
    if (mc::Node* n = Find("ClickRigion22")) BtnHeart = n->GetComponent<mc::Button>();
    if (mc::Node* n = Find("BtnWheels")) BtnWheel = n->GetComponent<mc::Button>();

    const ::LocalData& d = GameRoot::Instance()->LocalData();
    // A damaged record may hold any number; the map only has chapters 1 to 10.
    currentChapter = std::clamp((d.maxLevel - 1) / kChapterLevels + 1, 1, kChapterCount);
    // The content's width must be set before the scroll, because ScrollToMaxLevel measures and
    // limits its position by that width.
    InitScrollContent();
    ScrollToMaxLevel();
    AddListenerToBtn();
    RefreshArrow();
    SoundManager::Instance()->PlayBgm(SoundType::bgm);
    // The counter shows the record's number as it is; the clamp above applies to the chapter
    // alone.
    if (MaxLevel_Text) MaxLevel_Text->SetText(std::to_string(d.maxLevel));
    FreshCatBtn();
    ShowStarBoxState();
    FreshRedDotState();

    // For buttons whose caption is a sibling: the search goes up to the parent and takes its child
    // "Text". labelUnder is for captions that sit inside the button.
    auto labelBeside = [this](const char* button) {
        mc::Node* b = Find(button);
        return b && b->Parent() ? b->Parent()->FindChild("Text") : nullptr;
    };
    auto labelUnder = [this](const char* button) {
        mc::Node* b = Find(button);
        return b ? b->FindChild("Text") : nullptr;
    };
    SetLabel(labelBeside("BtnSetting"), "设置");
    SetLabel(labelBeside("BtnQuest"), "任务");
    SetLabel(labelUnder("chuanguanmoshi"), "闯关模式");
    SetLabel(labelUnder("wujinmoshi"), "无尽模式");
    SetLabel(labelUnder("duizhanmoshi"), "对战模式");
    SetLabel(Find("Bag_btntext"), "背包");
    SetLabel(Find("Pet_btntext"), "宠物");
    SetLabel(Find("QuickStartText"), "开始");

    GameRoot* root = GameRoot::Instance();
    // A one-time request held by the game root: the hall opens with the map in front. It is
    // cleared before use so that the next hall to be created starts on its normal picture.
    if (root->openSecondLevelLayer) {
        root->openSecondLevelLayer = false;
        btn_chuangguan();
    }
}

// The old listeners go first, so one press leads to one call whatever was bound before.
void GameHallPanel::Start() {
    if (BtnWheel) {
        BtnWheel->onClick.RemoveAllListeners();
        BtnWheel->onClick.AddListener([this] { ShowWheelPanel(); });
    }
    if (BtnHeart) {
        BtnHeart->onClick.RemoveAllListeners();
        BtnHeart->onClick.AddListener([this] { ShowLiftPanel(); });
    }
    // Start comes after Awake, so the text and button pointers used from here on are already
    // looked up. RefreshLift may also start the countdown routine that keeps the heart timer
    // running.
    Fresh();
    RefreshLift();
    // The daily reward is offered when the hall is first shown.
    JudgeOpenDailyRewardPanel();
}

void GameHallPanel::OnDisable() {
    // The callback that would set these flags back is lost with the stopped routine. Left at
    // false, they would make ShowTipOn drop every later tip on that line.
    canshow = canshow_Common = true;
    CommonExtension::SetActive(Find("TipsText"), false);
    CommonExtension::SetActive(Find("TipsTextCommon"), false);
}

void GameHallPanel::SetMapViewShown(bool shown) {
    // The view to switch is two levels above the content, so both parents are checked. Hiding the
    // content alone would leave the view around it on screen.
    if (MapContent_Transform && MapContent_Transform->Parent() && MapContent_Transform->Parent()->Parent())
        MapContent_Transform->Parent()->Parent()->SetActive(shown);
    CommonExtension::SetActive(Find("backbtns"), shown);
    // The hall picture is the opposite of the map and its back buttons, so one call keeps the
    // three in step.
    CommonExtension::SetActive(Find("HallBg"), !shown);
}

void GameHallPanel::btn_chuangguan() {
    ButtonSound();
    SetMapViewShown(true);
}

void GameHallPanel::btn_fanhui() {
    ButtonSound();
    SetMapViewShown(false);
}

void GameHallPanel::btn_EndLessGame() {
    ButtonSound();
    // The panel has to be open before it is told what to show; a null result skips the second
    // step. Button_QuickStart works the same way but passes the record's highest level.
    if (auto* p = UIManager::Instance()->OpenUI<PreLevelPanel>()) p->OpenEndLess();
}

void GameHallPanel::Button_QuickStart() {
    ButtonSound();
    if (auto* p = UIManager::Instance()->OpenUI<PreLevelPanel>())
        p->Open(GameRoot::Instance()->LocalData().maxLevel);
}

void GameHallPanel::Button_Bag() {
    ButtonSound();
    // The bag panel is cached, so InitGameBag is called at every press to bring its contents up to
    // date with the record.
    OpenPanel("GameBagPanel", "InitGameBag");
}

void GameHallPanel::Button_Quest() {
    ButtonSound();
    OpenPanel("QuestPanel");
}

void GameHallPanel::Button_Pet() {
    ButtonSound();
    OpenPanel("PetMainPanel");
}

void GameHallPanel::Button_Setting() {
    ButtonSound();
    OpenPanel("SettingPanel");
}

void GameHallPanel::Button_Chapter() {
    ButtonSound();
    OpenPanel("ChapterPanel");
}

void GameHallPanel::Button_Cat() {
    ButtonSound();
    OpenPanel("BankPanel");
}

void GameHallPanel::Button_GetMoney() {
    ButtonSound();
    OpenPanel("GetCoinPanel");
}

void GameHallPanel::Button_Shop() {
    ButtonSound();
    // The shop is the coins' panel with the other offers under them; the coin counter's "+" opens it plain.
    if (auto* shop = dynamic_cast<GetCoinPanel*>(UIManager::Instance()->OpenUI("GetCoinPanel")))
        shop->ShowAsShop(true);
}

void GameHallPanel::Button_OpenStarRewardPanel() {
    ButtonSound();
    OpenPanel("StarRewardPanel");
}

// Unlike its neighbours, this handler plays no click sound.
void GameHallPanel::Button_OpenUnLockPanel() {
    OpenPanel("UnLockPanel");
}

void GameHallPanel::ShowWheelPanel() {
    ButtonSound();
    OpenPanel("WheelPanel");
}

// The gate is a member flag passed by reference, so each line has its own: a tip on "TipsText"
// does not hold back one on "TipsTextCommon".
void GameHallPanel::ShowTipOn(const char* lineName, bool& gate, const std::string& msg) {
    // A tip asked for while its line is showing is dropped, not queued. A hidden hall runs no
    // routines, so it shows none (the line would never be freed).
    if (!gate || !IsActiveAndEnabled()) return;
    mc::Node* line = Find(lineName);
    if (!line) return;
    // The gate closes only after the line was found; closed earlier, a missing line would leave it
    // shut with no routine to open it.
    gate = false;
    line->SetActive(true);
    if (auto* t = line->GetComponentInChildren<mc::Text>(true)) t->SetText(msg);
    mc::Ref<mc::Node> lineRef(line);
    // The lambda outlives this call, so it takes the flag's address and a Ref to the line, and
    // tests the Ref before hiding the node. The flag opens again even if the line is gone.
    bool* g = &gate;
    StartRoutine(delayRun(kTipSeconds, [lineRef, g] {
        if (mc::Node* n = lineRef.get()) n->SetActive(false);
        *g = true;
    }));
}

void GameHallPanel::ShowTipsCommon(const std::string& msg) {
    ShowTipOn("TipsTextCommon", canshow_Common, msg);
}

void GameHallPanel::ShowTips(const std::string& msg) {
    ShowTipOn("TipsText", canshow, msg);
}

void GameHallPanel::Showad() {
    ShowTips(LanguageManager::Instance()->GetString("广告加载失败"));
}

// Both parameters are taken by value because the coroutine keeps them across the wait. A reference
// to the callback would dangle, as the caller's temporary is gone long before the time is up.
mc::Routine GameHallPanel::delayRun(float time, std::function<void()> callback) {
    co_await mc::Wait(time);
    if (callback) callback();
}

void GameHallPanel::close() {
    UIManager::Instance()->CloseUI(this);
}
