#pragma once
// PreLevelPanel: the level-start screen. Shows the level (or the endless mode) with a small picture of
// its own field and track, and beside it what the level asks: its goal, the scores of its three stars
// and the lives a start costs; under them each special ball it holds with its name, marked new on the
// level that brings the kind in. Its start button spends 5 lives, shows the loading curtain and loads
// "Game" 2.2 s later; too few lives open the life shop instead.
#include <string>
#include <vector>

#include "ui/ActionUIBase.h"

namespace mc {
class Text;
}
struct GameLevelConfig;
struct LocalData;

class PreLevelPanel : public ActionUIBase {
public:
    MC_PANEL(PreLevelPanel)
    mc::Text* levelnumText_Text = nullptr;
    std::vector<std::string> chapterSpriteNew;  // kept for the layout: the field's picture shows instead
    std::vector<std::string> chapterSprite;     // kept for the layout; not shown
    int currentLevel = 1;
    std::vector<std::string> name_chapter{"阳光海滩", "精灵之森", "沼泽秘境", "沙漠冒险", "古城遗迹",
                                          "古城遗迹", "古城遗迹", "古城遗迹", "古城遗迹", "古城遗迹"};

    static constexpr int kLifeCost = 5;
    static constexpr float kStartDelay = 2.2f;         // the curtain covers the load
    static constexpr double kRefillSeconds = 15 * 60;  // the 5 lives come back in 15 minutes
    static constexpr int kEndlessLevel = 9999;
    // The special balls' cells: rows of four, centred.
    static constexpr int kSpecialsPerRow = 4;
    static constexpr float kSpecialStep = 120, kSpecialsTop = 48, kSpecialRowStep = 100;
    // The goal icons of goals 1 to 4, as the HUD shows them.
    static constexpr const char* kGoalIcons[4] = {"img_miaobiao_01", "qingting_d2", "img_wuqiu_01",
                                                  "mission_boss"};

    void Fields(mc::FieldVisitor& v) override;
    void OnEnter() override;
    void Open(int levelNum);
    void OpenEndLess();
    void StartGame();
    void close();

    static void RegisterCalls();

    // The special kinds of a level, each once, in the order the level file names them: the kinds placed
    // in the queue, then the timed buffs it hands out (the dragonflies are the goal, not a special;
    // thunder balls match like plain ones).
    static std::vector<std::string> SpecialKinds(const GameLevelConfig& config);
    // The goal line of a level as the HUD words it.
    static std::string GoalText(const GameLevelConfig& config, int level);
    // Takes the lives of one start and moves their refill on; the caller then loads the level.
    static void SpendLives(::LocalData& d);

private:
    mc::Routine Cor_Start();
    void ShowLevelInfo(int levelNum);
    bool starting_ = false;
};
