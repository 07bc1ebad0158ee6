#pragma once
// GameMainPanel: the HUD over the play field during a level. Shows the level, the score with its star
// progress, the goal and its progress, the four skill buttons and the in-level settings; turns touches
// on the play field into aiming, shooting and ball swapping; runs the countdown of timed levels and the
// clearing at the end of timed and collecting levels; plays the win sequence that opens the win screen.
// Opened by the game manager when "Game" starts; the path controller, the shooter, the balls and the
// skills call into it.
//
// Split by concern: GameMainPanel.cpp (creation, goal, score and stars, skills, settings) and
// GameMainPanel_Play.cpp (pointer input, countdown, clearing, win sequence).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "balls/BallBuff.h"
#include "balls/GameState.h"
#include "engine/Math.h"
#include "engine/PointerHandlers.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "frame/GameLevelConfig.h"
#include "ui/UIBase.h"

namespace mc {
class Image;
class Node;
class Slider;
class Text;
}  // namespace mc
class BezierPathController;

class GameMainPanel : public UIBase,
                      public mc::BeginDragHandler,
                      public mc::DragHandler,
                      public mc::EndDragHandler,
                      public mc::PointerClickHandler {
public:
    MC_PANEL(GameMainPanel)

    // Template parts.
    mc::Text* GuanqiaNum_Text = nullptr;
    mc::Text* Guanqia_Text = nullptr;
    mc::Text* FenshuNum_Text = nullptr;
    mc::Text* Fenshu_Text = nullptr;
    mc::Node* ScoreSlider_Transform = nullptr;  // its slider shows score / third star threshold
    mc::Node* StarGroup_Transform = nullptr;    // star icons, children 0 to 2
    mc::Node* flystar_Transform = nullptr;
    mc::Text* Mission_Text_Text = nullptr;
    mc::Image* Mission_Icon_Image = nullptr;
    mc::Text* Target_Text_Text = nullptr;
    mc::Image* Target_Icon_Image = nullptr;
    mc::Slider* slider = nullptr;  // goal progress, the slider of "TargetSlider"
    mc::Node* qingting_Transform = nullptr;
    mc::Node* TimeOver_Transform = nullptr;
    mc::Node* SkillPanel_Transform = nullptr;  // skill buttons, children 0 to 3
    mc::Node* SlowBuff_Transform = nullptr;
    mc::Node* LevelCompleteAnim_Transform = nullptr;
    mc::Node* lihua_Transform = nullptr;
    mc::Node* hei_dong2_Transform = nullptr;
    mc::Node* Mask_Transform = nullptr;
    mc::Node* guideImg1 = nullptr;

    // State.
    float currentScore = 0;
    std::array<float, 3> targetScore{0, 0, 0};
    std::array<bool, 3> target_List{false, false, false};
    int currentQingtingNum = 0;
    int totalQingtingNum = 0;
    mc::RoutineHandle cor_TimeStamp;
    BezierPathController* pathController = nullptr;
    bool isDrag = false;
    std::array<int, 4> skillNum{13, 14, 15, 16};
    std::array<std::string, 4> optionsComplete{"坚持计时结束", "收集目标", "消除所有球", "Boss"};
    std::array<std::string, 4> spriteName{"img_miaobiao_01", "qingting_d2", "img_wuqiu_01", "mission_boss"};

    static constexpr float kMaskTime = 2;  // the cover at the start of a level
    static constexpr float kBuffBannerTime = 1;
    static constexpr float kClearStep = 0.075f;  // between balls broken by the clearing
    static constexpr float kPetGaugeDelay = 1;
    static constexpr int kEndlessLevel = 9999;
    // The card of the special kinds a level brings in stays this long (or until the player closes it).
    static constexpr float kKindCardTime = 8;
    static constexpr float kKindCardRow = 112;    // height of one kind's row on the card
    static constexpr float kKindCardFrame = 190;  // the card's title and button
    static constexpr mc::Color kBestColor{1, 0.86f, 0.35f, 1};
    static constexpr mc::Color kBestBeatenColor{1, 0.98f, 0.8f, 1};

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Called by other parts.
    void SetCurrentScore(float value, mc::Vec3 startPos);
    float CurrentScore() const { return currentScore; }
    // Writing the score property: adds without any display change (bonus points).
    void AddCurrentScore(float value) { currentScore += value; }
    void GetQingting(mc::Vec3 targetPos);
    void PlayBuffAnim(BallBuff ballBuff);
    void StopTimeStamp();
    void HideUI();
    void Win(float delaytime);
    // The goal "clear all balls" shows its bar full.
    void SetProgressFull();
    void PlaySkill(int i);

    // Internal steps.
    void SetStar(int num);
    void UpdateProgress();
    void InitMissionPanel();
    void RefreshSkillState();

    // Buttons.
    void Button_Skill(int i);
    void GamePause();
    void HomeBtn();
    void SoundBtn();
    void MusicBtn();
    void SettingButton(bool state);
    void CloseKindCard();
    // The level stands still under the pause toggle (the engine's time scale is 0).
    bool IsPaused() const;

    // Pointer input on the play field.
    void OnBeginDrag(mc::PointerEventData& e) override;
    void OnDrag(mc::PointerEventData& e) override;
    void OnEndDrag(mc::PointerEventData& e) override;
    void OnPointerClick(mc::PointerEventData& e) override;

    // The skill's count shown on its button (0 when the player has none).
    int SkillCount(int index) const;
    // The kinds the card at the start of this level teaches (none on most levels).
    const std::vector<std::string>& KindCardKinds() const { return kindCard_; }
    // Whether the clearing routine has started.
    bool IsClearing() const { return clearing_; }
    // Stars a score earns against the level's three thresholds (each reached threshold is a star).
    static int StarsForScore(float score, const std::array<float, 3>& thresholds);
    // Where star i sits along the score bar (0 = empty, 1 = full): the bar fills to the third threshold.
    static float StarMarkPlace(int i, const std::array<float, 3>& thresholds);

    static void RegisterCalls();

private:
    mc::Routine Cor_TimeStamp(int time);
    mc::Routine Cor_Clear(bool timeOver);
    mc::Routine Cor_Win(float delaytime);
    mc::Routine Cor_HideLater(mc::Ref<mc::Node> node, float seconds);
    void StartClearing(bool timeOver);
    void FireSkill(int i);
    void FlyStar(int i, mc::Vec3 startPos);
    // A world position as a point of the screen canvas (whose units are screen pixels).
    static mc::Vec3 WorldToCanvas(mc::Vec3 world);
    void SetGoalTexts(const std::string& goal, const std::string& progress);
    void PlaceStarMarks();
    void ShowBestScore();
    void ShowKindCard(int level);
    mc::Node* Part(const std::string& name) const;

    std::optional<GameLevelConfig> config_;  // the level's configuration, read at creation
    bool clearing_ = false;
    GameState stateBeforePause_ = GameState::Running;
    std::vector<std::string> kindCard_;
    int starFlights_ = 0;  // star flights under way (each extra one flies its own copy of the star)
};
