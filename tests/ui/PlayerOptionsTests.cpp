// The two switches of the settings in a real level: the colour-blind symbols on every coloured ball
// (chain and shooter), and the aim guide while dragging, which stops at the first ball in the way.
#include <gtest/gtest.h>

#include <cmath>

#include "GameSceneFixture.h"
#include "balls/AimGuide.h"
#include "balls/BallShoot.h"
#include "balls/GameManager.h"
#include "balls/LevelControl.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "frame/GameSettings.h"
#include "path/BezierPathController.h"
#include "path/DangerWarning.h"
#include "ui/UIManager.h"

namespace {
constexpr int kRunning = static_cast<int>(GameState::Running);

class PlayerOptionsTest : public GameSceneFixture {
protected:
    void Play(int level, bool colorBlind, bool aimGuide) {
        GameSettings& s = GameSettings::Instance();
        s.EnsureLoaded();
        s.colorBlind = colorBlind;
        s.aimGuide = aimGuide;
        ASSERT_TRUE(s.Save());
        StartLevel(level);
        ASSERT_TRUE(StepUntil([this] { return State() == kRunning; }, 5)) << "the level never started to run";
    }
    // "" when the ball shows no symbol, else the symbol's picture.
    static std::string Sign(const BallBase* b) {
        mc::Node* sign = b->node()->FindChild("ColorSign");
        if (!sign || !sign->ActiveInHierarchy()) return "";
        auto* sr = sign->GetComponent<mc::SpriteRenderer>();
        return sr ? sr->sprite : "?";
    }
    mc::Vec2 ScreenOf(mc::Vec3 world) {
        mc::Vec3 s = mc::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Presses at the shooter's foot and drags to the screen point, holding.
    void DragTo(mc::Vec2 to) {
        mc::Vec2 from = ScreenOf(Shooter()->node()->Position()) + mc::Vec2{0, -140};
        mc::Input::Push({mc::PointerEvent::Type::Down, from});
        Step(1);
        mc::Input::Push({mc::PointerEvent::Type::Move, (from + to) * 0.5f});
        Step(1);
        mc::Input::Push({mc::PointerEvent::Type::Move, to});
        Step(1);
    }
    AimGuide* Guide() { return Shooter()->node()->GetComponent<AimGuide>(); }
};
}  // namespace

TEST_F(PlayerOptionsTest, ColourBlindSymbolsFollowTheSetting) {
    Play(2, true, true);
    int shown = 0;
    for (auto& b : Path()->balls) {
        ASSERT_TRUE(b);
        if (b->ballId >= 1 && b->ballId <= 4) {
            EXPECT_EQ(Sign(b.get()), "ball_sign_" + std::to_string(b->ballId));
            ++shown;
        } else {
            EXPECT_EQ(Sign(b.get()), "") << "no symbol without a colour";
        }
    }
    EXPECT_GT(shown, 0);
    for (auto& b : Shooter()->cuurentHaveBall)
        EXPECT_EQ(Sign(b.get()), "ball_sign_" + std::to_string(b->ballId))
            << "the shooter's balls carry it too";
    // A swap keeps each ball's own symbol.
    Shooter()->RefreshBallIndex();
    EXPECT_EQ(Sign(Shooter()->cuurentHaveBall[0].get()),
              "ball_sign_" + std::to_string(Shooter()->cuurentHaveBall[0]->ballId));

    Play(2, false, true);
    for (auto& b : Path()->balls) EXPECT_EQ(Sign(b.get()), "");
    for (auto& b : Shooter()->cuurentHaveBall) EXPECT_EQ(Sign(b.get()), "");
}

TEST_F(PlayerOptionsTest, ColourBlindSymbolOfTheLoadedBallStaysUprightWhileAiming) {
    Play(2, true, true);
    const mc::Vec3 at = Shooter()->node()->Position();
    // Left, up, right and down of the shooter: the shooter turns, its balls' symbols do not.
    for (mc::Vec2 d : {mc::Vec2{-3, 0.5f}, mc::Vec2{0, 4}, mc::Vec2{3, 0.5f}, mc::Vec2{0.4f, -2}}) {
        ASSERT_TRUE(LevelControl::AimWorld(at.x + d.x, at.y + d.y));
        Step(2);
        for (auto& b : Shooter()->cuurentHaveBall) {
            mc::Node* sign = b->node()->FindChild("ColorSign");
            ASSERT_TRUE(sign && sign->ActiveSelf());
            EXPECT_NEAR(std::remainder(sign->RotationZ(), 360.0f), 0, 0.5f) << d.x << "," << d.y;
        }
    }
    EXPECT_GT(std::fabs(std::remainder(Shooter()->node()->RotationZ(), 360.0f)), 1) << "the shooter did turn";
}

TEST_F(PlayerOptionsTest, AimGuideShowsWhileDraggingAndStopsAtTheFirstBall) {
    Play(2, false, true);
    ASSERT_TRUE(Guide());
    ASSERT_FALSE(Path()->balls.empty());
    // Aim straight at the front ball: the line ends a touch short of its centre.
    const BallBase* target = Path()->balls.back().get();
    DragTo(ScreenOf(target->node()->Position()));
    ASSERT_TRUE(Guide()->Showing());
    mc::Vec3 origin = Shooter()->cuurentHaveBall[0]->node()->Position();
    const BallBase* hit = nullptr;
    const float length = Guide()->FirstHit(origin, Shooter()->Facing(), 0.5f, 100, &hit);
    ASSERT_TRUE(hit);
    const float toCentre = (hit->node()->Position() - origin).Length();
    EXPECT_LT(length, toCentre);
    // Where the line stops, the shot would just touch the ball it hits (head on or grazing).
    mc::Vec3 end = origin + Shooter()->Facing() * length;
    end.z = hit->node()->Position().z;
    EXPECT_NEAR((hit->node()->Position() - end).Length(), 0.5f, 0.02f);
    int dots = 0;
    for (mc::Node* d : Shooter()->node()->Parent()->FindChild("AimGuide")->Children())
        dots += d->ActiveSelf();
    EXPECT_GT(dots, 0);
    EXPECT_LT(dots, AimGuide::kDots) << "the line stops at the ball";

    // Releasing fires and hides the line; a plain tap shows none.
    mc::Input::Push({mc::PointerEvent::Type::Up, ScreenOf(target->node()->Position())});
    Step(1);
    EXPECT_FALSE(Guide()->Showing());

    // Switched off: no line while dragging.
    Play(2, false, false);
    DragTo(ScreenOf(Path()->balls.back()->node()->Position()));
    EXPECT_FALSE(Guide()->Showing());
}

TEST_F(PlayerOptionsTest, DangerWarningLoopsItsClipUntilTheChainIsPushedBack) {
    OverrideLevel(2, R"({"ballSpeed": "4"})");
    Play(2, false, false);
    DangerWarning* warning = Path()->node()->GetComponent<DangerWarning>();
    ASSERT_TRUE(warning) << "every level warns";
    ASSERT_TRUE(StepUntil([&] { return warning->IsWarning(); }, 40)) << "the chain never came near the hole";
    EXPECT_LE(warning->FrontDistance(), DangerWarning::kDangerDistance);
    auto* sound = Path()->node()->GetComponent<mc::AudioSource>();
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_TRUE(sound->loop);
    EXPECT_EQ(sound->clip, DangerWarning::kClip);
    // A paused level is silent, and sounds again when it goes on.
    mc::Time::timeScale = 0;
    Step(1);
    EXPECT_TRUE(sound->IsPaused());
    mc::Time::timeScale = 1;
    Step(1);
    EXPECT_TRUE(sound->IsPlaying());
    // The revive drives the chain back: the warning ends.
    ASSERT_TRUE(StepUntil(
        [&] {
            return UIManager::Instance()->Top() &&
                   std::string(UIManager::Instance()->Top()->TypeName()) == "GameContinuePanel";
        },
        30));
    Path()->Relive();
    ASSERT_TRUE(StepUntil([&] { return !warning->IsWarning(); }, 5));
    EXPECT_FALSE(sound->IsPlaying());
}
