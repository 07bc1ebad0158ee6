#pragma once
// GameWinPanel: the win screen. Records the best stars of the level, unlocks the next level, shows the
// score and the stars won (with their chimes), and leads on to the next level or back to the hall's map.
#include "ui/ActionUIBase.h"

namespace mc {
class Text;
}

class GameWinPanel : public ActionUIBase {
public:
    MC_PANEL(GameWinPanel)
    mc::Text* TxtScore_Text = nullptr;
    mc::Text* LevelText_Text = nullptr;
    int nextLevel = 0;

    // Highest adventure level.
    static constexpr int kMaxLevel = 100;
    static constexpr float kFirstStarDelay = 0.85f;
    static constexpr float kStarInterval = 0.3f;

    void Fields(mc::FieldVisitor& v) override;
    void OpenWinPanel(float score, int starLevel);
    void Next();
    void CloseSSS();
    void close();

    static void RegisterCalls();

private:
    mc::Routine Cor_Stars(int starLevel);
};
