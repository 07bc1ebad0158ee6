#pragma once
// The hall on the real content: boots the title scene (save record read), lets a test shape the record,
// then enters the hall through the title's start button. Screenshots of the hall are written when
// MC_HALL_SHOTS names a folder (for looking at the layout; no test depends on them).
#include <functional>
#include <string>

#include "UiFixture.h"
#include "frame/LocalData.h"

class GameHallPanel;

class HallFixture : public UiFixture {
protected:
    void SetUp() override;

    // Boots the title, applies `shape` to the record and presses the start button; the hall has run
    // its first frame when this returns. Today's daily reward is marked as taken first (no daily
    // panel, no piggy bank over the hall).
    void EnterHall(const std::function<void(LocalData&)>& shape = {});
    LocalData& Record();
    GameHallPanel* Hall();
    // The level buttons' star sprites of map index i (0-based).
    std::string StarSprites(int i);
    std::string SpriteOf(const std::string& nodePath);
    // The text of a node under the hall panel (a name or a path below any node).
    std::string HallText(const std::string& nodePath);
    bool Shown(const std::string& name);
    // From now on the "Game" scene loads as an empty stand-in (the level itself is not under test here);
    // the other scenes load as usual.
    void StandInLevelScene();
    // Writes MC_HALL_SHOTS/<name>.png when that variable is set.
    void Shot(const std::string& name);

    // The device language EnterHall boots with.
    std::string hallLang = "en_US";
};
