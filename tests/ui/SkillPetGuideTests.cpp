// Skill triggers on the real chain, the pet's animations and gauge on the HUD, the guide's shrinking
// hole, and the two-colour text gradient.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameSceneFixture.h"
#include "balls/BallBase.h"
#include "balls/PetBase.h"
#include "balls/Skill.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Skeleton.h"
#include "engine/SphereCollider.h"
#include "engine/World.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"
#include "ui/GameMainPanel.h"
#include "ui/GuideManager.h"
#include "ui/RectGuidance.h"
#include "ui/TextVerticalGradientTwoColor.h"

namespace {
struct SkillPetGuideTest : GameSceneFixture {};
}  // namespace

TEST_F(SkillPetGuideTest, SkillDestroysWhatItTouchesAndFiresOneSpecialEffect) {
    StartLevel(2);
    ASSERT_TRUE(StepUntil([this] { return Path()->balls.size() >= 6; }, 6));
    BezierPathController* pc = Path();
    pc->StopMove(false);
    std::vector<mc::Ref<BallBase>> hit(pc->balls.begin(), pc->balls.begin() + 5);
    hit[1]->SetBallSpecial_Type(BallSpecialType::zanting);
    hit[3]->SetBallSpecial_Type(BallSpecialType::daotui);
    std::vector<mc::Vec3> places;
    for (auto& b : hit) places.push_back(b->Position());
    const float score = Hud()->CurrentScore();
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
    Step(1);
    for (auto& b : hit) EXPECT_FALSE(b) << "every chain ball touched is destroyed";
    EXPECT_FLOAT_EQ(Hud()->CurrentScore(), score + 5 * Skill::kScore);
    EXPECT_TRUE(skill->isTriggerSpecialBall);
    auto& buffs = HudCalls::Log().buffs;
    EXPECT_EQ(std::count(buffs.begin(), buffs.end(), BallBuff::STOP), 1) << "the first special ball fires";
    EXPECT_EQ(std::count(buffs.begin(), buffs.end(), BallBuff::REVERSE), 0) << "a later one is destroyed without effect";
    EXPECT_TRUE(bolt->ActiveSelf()) << "the skill object is not used up by its contacts";
}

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

    auto* gauge = mc::RectTransform::Of(pet->slider_PowerContaier->node());
    const float height = gauge->Height();
    const float full = PetBase::kGaugeLength;
    struct Case {
        float value, length;
    } cases[] = {{1.7f, full}, {-1, 0}, {0.25f, full / 4}, {0, 0}, {1, full}};
    for (auto& c : cases) {
        pet->SetSlider_PowerContainer(c.value);
        EXPECT_FLOAT_EQ(gauge->Width(), c.length) << c.value;
        EXPECT_FLOAT_EQ(gauge->Height(), height);
    }
}

TEST_F(SkillPetGuideTest, GuideHoleShrinksOntoItsTarget) {
    StartLevel(1);
    GuideManager* guide = GuideManager::Existing();
    ASSERT_TRUE(StepUntil([&] { return guide->IsShowing(); }, 5));
    RectGuidance* rg = guide->rectGuidance;
    ASSERT_NE(rg, nullptr);
    ASSERT_NE(rg->material, nullptr);
    EXPECT_NEAR(rg->targetOffsetX, 95, 0.5f) << "half the target's width";
    EXPECT_GT(rg->currentOffsetX, 300) << "the hole opens as large as the screen";
    StepSeconds(1.0f);
    EXPECT_NEAR(rg->currentOffsetX, rg->targetOffsetX, 0.5f);
    EXPECT_NEAR(rg->currentOffsetY, rg->targetOffsetY, 0.5f);
    EXPECT_FLOAT_EQ(rg->material->GetFloat("_SliderX"), rg->currentOffsetX);
    mc::Material* m = rg->material;
    mc::World::Get().Destroy(rg->node());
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
    const mc::Vec2 p[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const mc::Color32 grey{9, 9, 9, 9};
    for (int glyph = 0; glyph < 2; ++glyph) mesh.AddQuad(p, p, grey, 0);
    mesh.vertices.push_back(mesh.vertices[0]);  // a stray vertex that completes no glyph
    effect->ModifyMesh(mesh);
    const mc::Color32 top{255, 0, 0, 255}, bottom{0, 0, 255, 255};
    for (int glyph = 0; glyph < 2; ++glyph)
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(mesh.vertices[static_cast<size_t>(glyph * 6 + k)].color, (k == 0 || k == 1 || k == 5) ? top : bottom)
                << "glyph " << glyph << " vertex " << k;
    EXPECT_EQ(mesh.vertices[12].color, grey);

    effect->SetEnabled(false);
    mc::UIMesh plain;
    plain.AddQuad(p, p, grey, 0);
    effect->ModifyMesh(plain);
    EXPECT_EQ(plain.vertices[0].color, grey) << "an inactive effect leaves the text alone";
}
