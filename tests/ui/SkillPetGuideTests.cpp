// Skill triggers on the real chain and from the HUD's buttons, the pet's animations and gauge on the
// HUD, the guide's shrinking hole and its drag-to-aim step, and the two-colour text gradient.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameSceneFixture.h"
#include "balls/BallBase.h"
#include "balls/BallShoot.h"
#include "balls/PetBase.h"
#include "balls/Skill.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/RenderSystem.h"
#include "engine/Skeleton.h"
#include "engine/SphereCollider.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "frame/GameRoot.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"
#include "ui/GameMainPanel.h"
#include "ui/GuideManager.h"
#include "ui/RectGuidance.h"
#include "ui/TextVerticalGradientTwoColor.h"

namespace {
// The helpers read and write the live game behind the level. The refs they hand out read false
// once their ball is destroyed, which is how the tests below count losses.
struct SkillPetGuideTest : GameSceneFixture {
    // Overwrites the first entry with this id, or appends one when the record holds none, so a
    // call never adds a second entry for the same prop.
    void SetProp(int id, int nums) {
        for (auto& p : GameRoot::Instance()->LocalData().gameProps)
            if (p.propId == id) {
                p.propNums = nums;
                return;
            }
        GameRoot::Instance()->LocalData().gameProps.push_back(GameProp{"prop", nums, id});
    }
    // Joins the main list with each non-null group in forwardBalls, so balls that have split off
    // the main chain still count. The result is a copy: it keeps its length while the game's own
    // lists shrink.
    std::vector<mc::Ref<BallBase>> ChainBalls() {
        std::vector<mc::Ref<BallBase>> out(Path()->balls.begin(), Path()->balls.end());
        for (auto& g : Path()->forwardBalls)
            if (g) out.insert(out.end(), g->begin(), g->end());
        return out;
    }
    // Returns -1 for an empty chain, which lets a caller tell "no front ball" from a real distance
    // along the path.
    float FrontLength() {
        return Path()->balls.empty() ? -1 : Path()->GetLenInPath(Path()->balls.front().get());
    }
};
}  // namespace

TEST_F(SkillPetGuideTest, SkillDestroysWhatItTouchesAndFiresOneSpecialEffect) {
    StartLevel(2);
    // Five balls are struck below, and the sixth leaves the chain with at least one ball.
    ASSERT_TRUE(StepUntil([this] { return Path()->balls.size() >= 6; }, 6));
    BezierPathController* pc = Path();
    // The places are recorded once and visited a frame apart, so the chain has to stand still for
    // the trigger to meet its balls there.
    pc->StopMove(false);
    // The refs are copied out because pc->balls itself loses entries as the balls are destroyed.
    std::vector<mc::Ref<BallBase>> hit(pc->balls.begin(), pc->balls.begin() + 5);
    // Position in the sweep decides which effect fires: the ball at index 1 is met before the one
    // at index 3, so STOP is expected in the log and REVERSE is not.
    hit[1]->SetBallSpecial_Type(BallSpecialType::zanting);
    hit[3]->SetBallSpecial_Type(BallSpecialType::daotui);
    std::vector<mc::Vec3> places;
    // Positions are copied now, since a ball already destroyed can no longer be asked for its own.
    for (auto& b : hit) places.push_back(b->Position());
    const float score = Hud()->CurrentScore();
    // Clears the call log so that the buff counts at the end cover only this sweep.
    HudCalls::Reset();

    // A small trigger swept over the five balls, one a frame, as the lightning sweeps along its way.
    mc::Node* bolt = mc::Node::Create("TestBolt", pc->node());
    auto* skill = bolt->AddComponent<Skill>();
    skill->skillType = SkillType::ThunderArrow;
    auto* sphere = bolt->AddComponent<mc::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.05f;
    for (const mc::Vec3& p : places) {
        bolt->SetPosition(p);
        Step(1);
    }
    // One more frame lets the contact made at the fifth place take effect before the refs are
    // looked at.
    Step(1);
    for (auto& b : hit) EXPECT_FALSE(b) << "every chain ball touched is destroyed";
    EXPECT_FLOAT_EQ(Hud()->CurrentScore(), score + 5 * Skill::kScore);
    EXPECT_TRUE(skill->isTriggerSpecialBall);
    auto& buffs = HudCalls::Log().buffs;
    EXPECT_EQ(std::count(buffs.begin(), buffs.end(), BallBuff::STOP), 1) << "the first special ball fires";
    EXPECT_EQ(std::count(buffs.begin(), buffs.end(), BallBuff::REVERSE), 0)
        << "a later one is destroyed without effect";
    EXPECT_TRUE(bolt->ActiveSelf()) << "the skill object is not used up by its contacts";
}

// Both skills run through the same steps on a freshly started level. The exact number of balls
// broken is left open, and the score and the chain's length are then checked against whatever
// number was counted.
TEST_F(SkillPetGuideTest, ThunderArrowAndMeteorFromTheirButtonsDestroyTheChainBallsTheyReach) {
    // Skill 1 fires the thunder arrow at a ball in the middle of the chain; skill 4 drops the meteors.
    for (int skill : {1, 4}) {
        SCOPED_TRACE(skill);
        StartLevel(2);
        // At least twelve balls are needed so that the middle and the three quarter points picked
        // below are distinct balls well inside the chain.
        ASSERT_TRUE(StepUntil([this] { return Path()->balls.size() >= 12 && State() == 1; }, 20));
        // Skill 1 draws on prop 13 and skill 4 on prop 16; one piece is put in stock so that the
        // button has something to spend.
        SetProp(skill == 1 ? 13 : 16, 1);
        std::vector<mc::Ref<BallBase>> before = ChainBalls();
        const float score = Hud()->CurrentScore();
        BallList& chain = Path()->balls;
        // Held as a ref of its own, because chain is the live list and its indices shift as soon
        // as balls leave it.
        mc::Ref<BallBase> aimed = chain[chain.size() / 2];
        std::vector<mc::Ref<BallBase>> struck;
        if (skill == 4) {
            // The meteors fall onto balls of the chain, wherever this level's track runs.
            std::vector<mc::Node*>& to = Path()->yunshiEndPos;
            // The loop below indexes the first three end points, so a level with fewer must stop
            // the test here.
            ASSERT_GE(to.size(), 3u);
            for (size_t i = 0; i < 3; ++i) {
                // Picks the balls at one, two and three quarters of the chain: with 12 balls, 12 *
                // 1 / 4 = 3, then 6 and 9.
                mc::Ref<BallBase> b = chain[chain.size() * (i + 1) / 4];
                mc::Vec3 at = b->Position();
                // Only x and y move onto the ball; the end point keeps its own depth.
                to[i]->SetPosition({at.x, at.y, to[i]->Position().z});
                struck.push_back(b);
            }
        }
        // Pressed after the end points have been moved, so the meteors of this press already find
        // them over the balls.
        Hud()->Button_Skill(skill);
        if (skill == 1) {
            BallShoot* shooter = Shooter();
            // Confirms that the button has loaded the thunder arrow before anything is shot;
            // otherwise an ordinary ball would be fired and judged as the skill.
            ASSERT_TRUE(shooter->cuurentHaveBall[0]->IsThunder());
            // Click takes a screen point, hence the projection of the ball's world position. It
            // sets the aim that Shoot then uses.
            shooter->Click(mc::Camera::Main()->WorldToScreenPoint(aimed->Position()));
            shooter->Shoot();
        }
        // Looked at before play resumes (2 s after the arrow, 3 s after the meteors), so that nothing
        // but the skill has broken balls.
        StepSeconds(1.5f);
        int gone = 0;
        // A ref to a destroyed ball reads false, so each one adds 1.
        for (auto& b : before) gone += !b;
        if (skill == 1) {
            EXPECT_FALSE(aimed) << "the arrow destroys the ball it was aimed at";
        }
        for (auto& b : struck) EXPECT_FALSE(b) << "each meteor destroys the ball it falls on";
        // These are lower bounds, since the arrow or a meteor may also touch neighbouring balls.
        EXPECT_GE(gone, skill == 1 ? 1 : 3) << "the skill's object destroys the chain balls it touches";
        EXPECT_FLOAT_EQ(Hud()->CurrentScore(), score + gone * Skill::kScore) << "10 points each";
        // With 12 balls before and 3 gone, 9 must remain. Balls in split-off groups are counted on
        // both sides, so a chain broken in two does not look like a loss.
        EXPECT_EQ(static_cast<int>(ChainBalls().size()), static_cast<int>(before.size()) - gone)
            << "and they leave the chain's lists";
    }
}

// The one-shot and the idle animation share track 1, so the same track is read twice: right after
// the switch, and a second later when the one-shot has given way to the loop.
TEST_F(SkillPetGuideTest, PetPlaysOneShotsThenIdlesAndLimitsItsGauge) {
    StartLevel(2);
    PetBase* pet = PetBase::Existing();
    ASSERT_NE(pet, nullptr);
    ASSERT_NE(pet->petSkeleton, nullptr);
    pet->SwitchPetAnim(PetBehavior::xvneng);
    ASSERT_TRUE(pet->petSkeleton->GetCurrent(1));
    EXPECT_EQ(pet->petSkeleton->GetCurrent(1)->animation, "xvneng");
    EXPECT_FALSE(pet->petSkeleton->GetCurrent(1)->loop);
    StepSeconds(1.0f);
    ASSERT_TRUE(pet->petSkeleton->GetCurrent(1));
    EXPECT_EQ(pet->petSkeleton->GetCurrent(1)->animation, "daiji");
    EXPECT_TRUE(pet->petSkeleton->GetCurrent(1)->loop);

    // The gauge is drawn by the width of the slider's own rectangle, so its size is read there and
    // not from a stored value.
    auto* gauge = mc::RectTransform::Of(pet->slider_PowerContaier->node());
    const float height = gauge->Height();
    const float full = PetBase::kGaugeLength;
    // Values outside 0 to 1 are limited to the nearest end: 1.7 gives the full length and -1 gives
    // none, while 0.25 gives a quarter. The order alternates between long and short, so a width
    // left over from the case before would be noticed.
    struct Case {
        float value, length;
    } cases[] = {{1.7f, full}, {-1, 0}, {0.25f, full / 4}, {0, 0}, {1, full}};
    for (auto& c : cases) {
        pet->SetSlider_PowerContainer(c.value);
        EXPECT_FLOAT_EQ(gauge->Width(), c.length) << c.value;
        // The value must drive the width alone, so the height is compared again after each case.
        EXPECT_FLOAT_EQ(gauge->Height(), height);
    }
}

// Follows the hole from wide open to closed on its target, then checks what the component leaves
// behind in its material when it is destroyed.
TEST_F(SkillPetGuideTest, GuideHoleShrinksOntoItsTarget) {
    StartLevel(1);
    GuideManager* guide = GuideManager::Existing();
    ASSERT_TRUE(StepUntil([&] { return guide->IsShowing(); }, 5));
    RectGuidance* rg = guide->rectGuidance;
    ASSERT_NE(rg, nullptr);
    ASSERT_NE(rg->material, nullptr);
    EXPECT_NEAR(rg->targetOffsetX, 95, 0.5f) << "half the target's width";
    // Has to be read before any further time passes, because the offset starts shrinking towards
    // its target of about 95.
    EXPECT_GT(rg->currentOffsetX, 300) << "the hole opens as large as the screen";
    StepSeconds(1.0f);
    EXPECT_NEAR(rg->currentOffsetX, rg->targetOffsetX, 0.5f);
    EXPECT_NEAR(rg->currentOffsetY, rg->targetOffsetY, 0.5f);
    // The material must carry the same number as the component, as the drawn hole follows the
    // material.
    EXPECT_FLOAT_EQ(rg->material->GetFloat("_SliderX"), rg->currentOffsetX);
    // Copied out first: rg goes with its node, while the material lives on and is read afterwards.
    mc::Material* m = rg->material;
    mc::World::Get().Destroy(rg->node());
    // The destruction is completed by stepping a frame; only then have both sliders been put back
    // to 0.
    Step(1);
    EXPECT_EQ(m->GetFloat("_SliderX"), 0.0f);
    EXPECT_EQ(m->GetFloat("_SliderY"), 0.0f);
}

struct GradientTest : UiFixture {};

TEST_F(GradientTest, ShadesEachGlyphFromTopToBottom) {
    mc::Node* n = mc::Node::Create("Title");
    auto* effect = n->AddComponent<TextVerticalGradientTwoColor>();
    effect->colorTop = {1, 0, 0, 1};
    effect->colorBottom = {0, 0, 1, 1};
    mc::UIMesh mesh;
    // Corners run top left, top right, bottom right, bottom left. AddQuad turns them into six
    // vertices, two triangles, for each glyph.
    const mc::Vec2 p[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // Differs from both gradient colours, so a vertex the effect has not touched can be told
    // apart.
    const mc::Color32 grey{9, 9, 9, 9};
    for (int glyph = 0; glyph < 2; ++glyph) mesh.AddQuad(p, p, grey, 0);
    mesh.vertices.push_back(mesh.vertices[0]);  // a stray vertex that completes no glyph
    effect->ModifyMesh(mesh);
    const mc::Color32 top{255, 0, 0, 255}, bottom{0, 0, 255, 255};
    // Vertices 0, 1 and 5 of each six lie on the upper edge and the other three on the lower. The
    // second glyph starts at index 6 and must be shaded from its own top again.
    for (int glyph = 0; glyph < 2; ++glyph)
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(mesh.vertices[static_cast<size_t>(glyph * 6 + k)].color,
                      (k == 0 || k == 1 || k == 5) ? top : bottom)
                << "glyph " << glyph << " vertex " << k;
    // Two glyphs fill indices 0 to 11, so 12 is the stray one, and it keeps its colour.
    EXPECT_EQ(mesh.vertices[12].color, grey);

    effect->SetEnabled(false);
    // A fresh mesh is needed, since the first one has already been recoloured.
    mc::UIMesh plain;
    plain.AddQuad(p, p, grey, 0);
    effect->ModifyMesh(plain);
    EXPECT_EQ(plain.vertices[0].color, grey) << "an inactive effect leaves the text alone";
}

TEST_F(SkillPetGuideTest, GuideDimsTheFieldOnceAndItsTipKeepsOffTheShooter) {
    // Matches the 640 by 1136 screen set by the fixture, so pixel columns and screen points agree.
    ASSERT_TRUE(mc::RenderSystem::Get().InitOffscreen(640, 1136));
    // Stepping then draws nothing by itself; pictures are made only where the frame helper asks
    // for them.
    mc::RenderSystem::Get().drawEveryFrame = false;
    StartLevel(1);
    GuideManager* guide = GuideManager::Existing();
    ASSERT_TRUE(StepUntil([&] { return guide->IsShowing(); }, 6));
    StepSeconds(0.5f);  // the hole has shrunk onto the shooter
    // Renders once and reads every eighth pixel of the row at y = 800, which gives 80 samples.
    auto frame = [] {
        mc::RenderSystem::Get().RenderFrame();
        std::vector<mc::Color32> row;
        for (int x = 0; x < 640; x += 8) row.push_back(mc::RenderSystem::Get().ReadPixel(x, 800));
        return row;
    };
    const std::vector<mc::Color32> covered = frame();
    mc::Node* cover = guide->node()->FindDeep("Cover");
    // No step is taken between the two pictures, so the field is the same in both and the cover is
    // the only difference.
    cover->SetActive(false);
    const std::vector<mc::Color32> bare = frame();
    cover->SetActive(true);
    // High above the hole the cover darkens every column alike: no strip is dimmed twice.
    for (size_t i = 0; i < covered.size(); ++i)
        if (bare[i].r > 60) {
            // A single cover leaves about 0.34 of the brightness, and 0.26 to 0.42 is accepted.
            // Two layers would leave 0.34 * 0.34, about 0.12, and fail. Columns with a red of 60
            // or less are skipped, because rounding weighs too much in their ratio.
            EXPECT_NEAR(covered[i].r / static_cast<float>(bare[i].r), 0.34f, 0.08f) << "x = " << i * 8;
        }

    // The tip plate and the shooter's frame do not overlap.
    auto rectOf = [](mc::Node* n) {
        auto* rt = mc::RectTransform::Of(n);
        // Brings the rectangle and its parents up to date first, as the corners are computed from
        // them.
        rt->SyncChain();
        mc::Vec3 c[4];
        rt->GetWorldCorners(c);
        // Corners 0 and 2 are diagonally opposite, so their difference gives width and height.
        return mc::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    const mc::Rect tip = rectOf(guide->node()->FindDeep("TipPlate"));
    const mc::Rect target = rectOf(guide->node()->FindDeep("TargetImage1"));
    // The comparisons are strict: two frames that merely share an edge do not count as
    // overlapping.
    const bool overlap = tip.x < target.x + target.w && target.x < tip.x + tip.w &&
                         tip.y < target.y + target.h && target.y < tip.y + tip.h;
    EXPECT_FALSE(overlap) << "tip at " << tip.x << "," << tip.y << ", shooter frame at " << target.x << ","
                          << target.y;
    // The render system is one instance shared by the tests of this process, so the offscreen
    // target and the drawing flag are put back here.
    mc::RenderSystem::Get().Shutdown();
    mc::RenderSystem::Get().drawEveryFrame = true;
}

TEST_F(SkillPetGuideTest, GuideShowsTheDragAndTheShotFliesWhereThePlayerLetsGo) {
    StartLevel(1);
    GuideManager* guide = GuideManager::Existing();
    ASSERT_TRUE(StepUntil([&] { return guide->IsShowing(); }, 6));
    EXPECT_FALSE(Hud()->Mask_Transform->ActiveInHierarchy()) << "the start cover is gone before the guide";
    mc::Node* hand = guide->node()->FindDeep("Hand");
    mc::Node* drag = guide->node()->FindDeep("Drag");
    ASSERT_TRUE(hand && drag);
    EXPECT_EQ(guide->node()->FindDeep("Tip")->GetComponent<mc::Text>()->text, "Drag to aim, release to fire");
    // The hand presses on the shooter, then drags out towards the chain.
    mc::Camera* cam = mc::Camera::Main();
    // Distances and directions below are compared in screen points. The hand's position is used as
    // it stands, while world positions go through the camera.
    auto screen = [&](mc::Vec3 world) { return cam->WorldToScreenPoint(world).xy(); };
    const mc::Vec2 shooterAt = screen(Shooter()->node()->Position());
    // Taken as soon as the guide shows, before the hand has had time to move; the end point is
    // sampled 1.2 s later.
    const mc::Vec2 handFrom = hand->Position().xy();
    StepSeconds(1.2f);
    const mc::Vec2 handTo = hand->Position().xy();
    EXPECT_GT(mc::Vec2::Distance(handFrom, handTo), 150) << "the hand drags";
    EXPECT_LT(mc::Vec2::Distance(handFrom, shooterAt), 20) << "from the shooter";
    // Starts larger than any distance on the screen, so the first ball found replaces it. Distance
    // and place are updated together.
    float nearest = 1e9f;
    mc::Vec2 ballAt;
    for (auto& b : Path()->balls)
        if (b && mc::Vec2::Distance(screen(b->Position()), shooterAt) < nearest)
            nearest = mc::Vec2::Distance(screen(b->Position()), shooterAt), ballAt = screen(b->Position());
    const mc::Vec2 way = handTo - handFrom, toBall = ballAt - shooterAt;
    // The quotient is the cosine of the angle between the hand's way and the direction to the
    // ball; above 0.95 means within about 18 degrees.
    EXPECT_GT((way.x * toBall.x + way.y * toBall.y) / (way.Length() * toBall.Length()), 0.95f)
        << "towards the nearest ball of the chain";

    // The player drags from the shooter to a ball of the chain and lets go there.
    BallBase* target = Path()->balls[Path()->balls.size() / 3].get();
    const mc::Vec2 aim = screen(target->Position());
    // Each pointer event gets a frame of its own, so that press, drag and release are seen one
    // after another.
    mc::Input::Push({mc::PointerEvent::Type::Down, shooterAt});
    Step(1);
    // Moves in tenths of the way; the last one, 10 / 10, lands exactly on the aim point, where the
    // pointer is then released.
    for (int i = 1; i <= 10; ++i) {
        mc::Input::Push(
            {mc::PointerEvent::Type::Move, shooterAt + (aim - shooterAt) * (static_cast<float>(i) / 10)});
        Step(1);
    }
    EXPECT_TRUE(guide->IsShowing()) << "the step waits for the release";
    EXPECT_FALSE(drag->ActiveInHierarchy()) << "the demonstration steps aside while the player drags";
    mc::Input::Push({mc::PointerEvent::Type::Up, aim});
    Step(1);
    EXPECT_FALSE(guide->IsShowing());
    ASSERT_TRUE(Shooter()->ballIsFly) << "letting go fires";
    const mc::Vec3 facing = Shooter()->Facing();
    const mc::Vec3 want = (target->Position() - Shooter()->node()->Position()).Normalized();
    // Above 0.99 the shot points within about 8 degrees of the target.
    EXPECT_GT(facing.x * want.x + facing.y * want.y, 0.99f) << "where the player aimed";
    // The shot may set off a run and combos that pull the chain about; then it rolls on.
    bool rolls = false;
    // Looks at up to twelve half-seconds, 6 s in all, and stops at the first in which the front
    // ball gains more than 0.2 along the path.
    for (int i = 0; i < 12 && !rolls; ++i) {
        const float from = FrontLength();
        StepSeconds(0.5f);
        // An empty chain gives -1 at either end of the interval: the first test rejects it as a
        // start, and as an end it cannot exceed the start.
        rolls = from >= 0 && FrontLength() > from + 0.2f;
    }
    EXPECT_TRUE(rolls) << "and the chain rolls again";
}
