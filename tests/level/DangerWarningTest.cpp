// The danger warning: on when a front ball comes within the warning distance of the end, off again only
// once the chain is back beyond the distance plus the margin; stones and a chain that is not rolling
// do not warn.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/Node.h"
#include "path/BezierPathController.h"
#include "path/DangerWarning.h"

class Danger : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        MakeChainScene(StraightPath(100, 0.25f), 0.5f);
        warning = path->node()->AddComponent<DangerWarning>();
        Frames(1);
    }
    // Puts the main chain's front ball at this distance from the end and steps a frame.
    void FrontAt(float distance, BallSpecialType kind = BallSpecialType::None) {
        Clear(path->balls);
        AddBall(path->balls, 1, path->endPosDistanceForPath - distance, kind);
        AddBall(path->balls, 2, path->endPosDistanceForPath - distance - D);
        Frames(1);
    }
    void Clear(BallList& list) {
        for (auto& b : list)
            if (b) mc::World::Get().Destroy(b->node());
        list.clear();
    }
    bool StripShown() const {
        mc::Node* strip = path->node()->FindChild("DangerTrack");
        return strip && strip->ActiveSelf();
    }
    DangerWarning* warning = nullptr;
};

TEST_F(Danger, FollowsTheFrontDistanceWithAMargin) {
    const float on = DangerWarning::kDangerDistance, off = on + DangerWarning::kReleaseMargin;
    struct Step {
        float distance;
        bool warns;
    } steps[] = {
        {off + 2, false},                          // far away
        {on + 0.01f, false},  {on - 0.01f, true},  // comes within the distance
        {1.0f, true},         {on + 0.2f, true},   // backs off, but not past the margin: no flicker
        {off + 0.01f, false}, {on - 0.5f, true},   // and again
    };
    for (const Step& s : steps) {
        FrontAt(s.distance);
        EXPECT_EQ(warning->IsWarning(), s.warns) << "front " << s.distance << " from the end";
        EXPECT_EQ(StripShown(), s.warns) << "front " << s.distance << " from the end";
    }
}

TEST_F(Danger, DetachedGroupNearTheHoleWarnsStoneDoesNot) {
    FrontAt(10);
    // A stone at the front rolls out by itself: the ball behind it is what counts.
    auto group = AddGroup({1}, 0);
    Clear(*group);
    AddBall(*group, -4, path->endPosDistanceForPath - 1, BallSpecialType::shitou);
    Frames(1);
    EXPECT_FALSE(warning->IsWarning());
    AddBall(*group, 3, path->endPosDistanceForPath - 1 - D);
    Frames(1);
    EXPECT_TRUE(warning->IsWarning());
    EXPECT_NEAR(warning->FrontDistance(), 1 + D, 1e-3f);
}

TEST_F(Danger, OnlyARollingChainWarns) {
    FrontAt(1);
    ASSERT_TRUE(warning->IsWarning());
    // The revive offer stops the chain: the warning ends with it.
    path->game_State = Game_State::Ready;
    Frames(1);
    EXPECT_FALSE(warning->IsWarning());
    EXPECT_FALSE(StripShown());
    path->game_State = Game_State::Running;
    Frames(1);
    EXPECT_TRUE(warning->IsWarning());
}
