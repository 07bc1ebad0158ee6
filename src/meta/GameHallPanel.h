#pragma once
// GameHallPanel: the main panel of the "Hall" scene, opened by GameHall. It shows the player's counters
// (coins, hearts with their refill timer, highest level), the buttons of every meta-game panel and the
// level map: a horizontally scrolling picture of one chapter with its 20 level buttons and their stars.
// A level button hands its level to the level-start screen; the hall never loads a scene itself.
//
// Split by concern: GameHallPanel.cpp (creation, mode buttons, panel buttons, tips),
// GameHallPanel_Map.cpp (level map and chapter arrows), GameHallPanel_Lift.cpp (hearts and coins),
// GameHallPanel_Widgets.cpp (piggy bank, star box, quest red dot, daily check).
//
// Layout contract: the nodes named in the code ("HallBg", "backbtns", "Scroll View", "TextLife", ...)
// are found by name anywhere under the panel; every level button of `mapContanier` carries an Image, a
// Button, a Text "LevelNum" and a child "LevelStars" whose children are the star images.
#include <functional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "frame/PiggyBank.h"
#include "ui/UIBase.h"

namespace mc {
class Button;
class Node;
class Text;
}  // namespace mc

class GameHallPanel : public UIBase {
public:
    MC_PANEL(GameHallPanel)

    // Level map and chapters.
    int currentChapter = 1;
    std::vector<mc::Node*> mapContanier;       // the 20 level buttons, first level of the chapter first
    mc::Node* MapContent_Transform = nullptr;  // children: the map tiles; parent's parent: the map view
    float currentvalueX = 0;                   // width given to the map content
    bool firest = true;                        // the highest-level marker is not made yet
    mc::Ref<mc::Node> maxLevel;                // the marker "MaxLevelRoot" once made
    mc::Node* forwardArrow_Transform = nullptr;
    mc::Node* BackArrow_Transform = nullptr;
    mc::Text* MaxLevel_Text = nullptr;
    bool canshow = true;         // "TipsText" is free
    bool canshow_Common = true;  // "TipsTextCommon" is free

    // Widgets of the counters and features.
    mc::Text* MoneyText_Text = nullptr;
    mc::Button* BtnHeart = nullptr;            // "ClickRigion22"
    mc::Text* TextLife = nullptr;              // "TextLife"
    mc::Text* LifeTime = nullptr;              // "TextTime": countdown or "Max"
    mc::Button* BtnWheel = nullptr;            // "BtnWheels"
    mc::Button* ClickRigion_Button = nullptr;  // the star box's click region
    mc::Text* TextStar_Text = nullptr;
    mc::Node* Facade_Transform = nullptr;  // where quest rewards fly to
    // Present in the layout; the code does not read them.
    mc::Node* StarboxSlider_Transform = nullptr;
    mc::Node* Cat_Slider_Transform = nullptr;
    mc::Node* LifeIcon_Transform = nullptr;

    static constexpr int kChapterLevels = 20;
    static constexpr int kChapterCount = 10;
    // The forward arrow stops here; later chapters answer "coming soon".
    static constexpr int kLastOpenChapter = 5;
    static constexpr float kTipSeconds = 1.1f;
    // Hearts: the refill timer's maximum, seconds per heart, and the coins of the piggy bank when full.
    static constexpr int kHeartMax = 30;
    static constexpr int kHeartSeconds = 180;
    static constexpr int kBankCapacity = PiggyBank::kCapacity;
    // Stars per star box; days of the daily-reward cycle.
    static constexpr int kStarBoxStars = 20;
    static constexpr int kDailyDays = 7;

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    // Hiding the panel stops its routines: the tip lines are freed and hidden with them.
    void OnDisable() override;

    // Mode buttons and the buttons of other panels (bound in the layout).
    void btn_chuangguan();
    void btn_fanhui();
    void btn_EndLessGame();
    void Button_QuickStart();
    void Button_Bag();
    void Button_Quest();
    void Button_Pet();
    void Button_Setting();
    void Button_Chapter();
    void Button_Cat();
    void Button_GetMoney();
    void Button_Shop();
    void Button_OpenStarRewardPanel();
    // The battle-mode card, which carries a padlock: the mode is not open, so it shows the notice.
    void Button_OpenUnLockPanel();
    void ShowWheelPanel();

    // Level map.
    void EnterLevel(int chapterNum);
    void AddListenerToBtn();
    void ShowChapterName();  // the map bar: chapter number and name
    // The text key of a chapter's name.
    static std::string ChapterNameKey(int chapter);
    void RefreshArrow();
    void InitScrollContent();
    // Scrolls the map so that the highest unlocked level's button is in view, centred where the
    // content reaches far enough.
    void ScrollToMaxLevel();
    static std::string ParseNum(int num);

    // Tip lines and delayed calls.
    void ShowTipsCommon(const std::string& msg);
    void ShowTips(const std::string& msg);
    void Showad();
    void close();

    // Coins and hearts.
    void Fresh();
    void FreshCatBtn();
    void RefreshLift();
    void ShowLiftPanel();
    void AddReawardMoney(int moneys);
    void AddRewardHeart(int addnums);
    void OnlineLift();

    // Quest red dot, star box, daily reward.
    void FreshRedDotState();
    void ShowStarBoxState();
    void LingquStarBox();
    void JudgeOpenDailyRewardPanel();

    // The hall panel of the loaded scene, or nullptr (the shops also open in the level scene).
    static GameHallPanel* Existing();
    // Hearts and coins granted by the shops: through the hall (its counters follow) when there is
    // one, else straight into the record by the same rules.
    static void RewardHeart(int addnums);
    static void RewardMoney(int moneys);
    // Where the coin counter is on screen (fly-animation target); the screen's top when there is no hall.
    static mc::Vec3 CoinTextPosition();

    // Seconds from now until the hearts are full again (negative once that time has passed).
    static double SecondsToFull(const mc::DateTime& huimanTime);
    // The hearts owned when the refill time is R seconds ahead (R >= 0): 29 - floor(R / 180), never
    // below 0.
    static int HeartsAhead(double R);

    static void RegisterCalls();

private:
    mc::Routine TimeStamp_Lift();
    mc::Routine delayRun(float time, std::function<void()> callback);
    mc::Node* Find(const std::string& name) const;
    void SetLabel(mc::Node* textNode, const std::string& key);
    void SetMapViewShown(bool shown);
    void ChangeChapter(int chapter);
    void ShowTipOn(const char* lineName, bool& gate, const std::string& msg);
    void SetLifeText();
    void SetTimeText(const std::string& t);
};
