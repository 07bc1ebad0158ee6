#pragma once
// The real "Game" scene with the real HUD and screens: boots the title (managers, record), sets the
// level to play and loads "Game" (with the guide's panel when the scene does not carry it yet).
// Level files can be replaced per test through an overlay folder.
#include <string>

#include "UiFixture.h"

class BallShoot;
class BezierPathController;
class GameMainPanel;

class GameSceneFixture : public UiFixture {
protected:
    void SetUp() override;

    // Plays `level`: sets the record's currentLevel and loads "Game".
    void StartLevel(int level);
    // Writes LevelData<level> into the overlay, from the built level file with some members replaced
    // (a JSON object merged over it).
    void OverrideLevel(int level, const std::string& jsonMembers);

    GameMainPanel* Hud();
    BezierPathController* Path();
    BallShoot* Shooter();
    int State();  // the game manager's game state as a number (-1 without one)
    // Steps until pred() or the time runs out; returns pred().
    template <class F>
    bool StepUntil(F pred, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 120) && !pred(); ++i) Step(1);
        return pred();
    }

    std::string overlay;
    std::string resDir;
};
