#pragma once
// GameWinPanel: the win screen. Records the best stars of the level, unlocks the next level, shows the
// score and the stars won (with their chimes), and leads on to the next level or back to the hall's map.
#include <array>
#include <utility>
#include <vector>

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

    // The score counts up from 0 and passes each won star's line as that star lands.
    static constexpr float kCountStart = 0.3f;
    static constexpr float kCountTail = 0.45f;  // from the last star (or the start) to the final score

    void Fields(mc::FieldVisitor& v) override;
    void OpenWinPanel(float score, int starLevel);
    // The stars this screen shows (0 to 3) and the score its counter shows now.
    int ShownStars() const { return shownStars_; }
    float ShownScore() const { return shownScore_; }
    // The counter's keys (seconds after opening, score): from 0 it reaches each won star's line when
    // that star lands, then the final score.
    static std::vector<std::pair<float, float>> CountKeys(float score, int starLevel,
                                                          const std::array<float, 3>& lines);
    static float CountAt(const std::vector<std::pair<float, float>>& keys, float t);
    void Next();
    void CloseSSS();
    void close();

    static void RegisterCalls();

private:
    mc::Routine Cor_Stars(int starLevel);
    mc::Routine Cor_Count(std::vector<std::pair<float, float>> keys);
    void SetScoreText(float v);
    mc::RoutineHandle count_;
    int shownStars_ = 0;
    float shownScore_ = 0;
};
