// The panel manager's stack rules, get-or-create-hidden, the delayed hide of animated panels, panels
// of an unloaded scene, and the flying-item effect, on small test panels; and the shipped templates
// and scenes build without content errors.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "UiFixture.h"
#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/GameRoot.h"
#include "ui/ActionUIBase.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

// Shared by all the recording panels, so that the order of steps between different panels can be
// checked. It outlives a single test, which is why SetUp empties it.
std::vector<std::string> calls;

// Sits between a test panel and its real base and notes each life-cycle step before passing it on,
// so the base's behaviour stays in place. The entry is written first, so anything the base sets
// off in turn is listed after it. TypeName needs this-> because it comes from a base that depends
// on the template parameter.
template <class Base>
class Recording : public Base {
public:
    void OnEnter() override {
        calls.push_back(std::string(this->TypeName()) + ".OnEnter");
        Base::OnEnter();
    }
    void OnPasue() override {
        calls.push_back(std::string(this->TypeName()) + ".OnPasue");
        Base::OnPasue();
    }
    void OnResume() override {
        calls.push_back(std::string(this->TypeName()) + ".OnResume");
        Base::OnResume();
    }
    void OnExit() override {
        calls.push_back(std::string(this->TypeName()) + ".OnExit");
        Base::OnExit();
    }
};
class PanelA : public Recording<UIBase> {
public:
    MC_PANEL(PanelA)
};
class PanelB : public Recording<UIBase> {
public:
    MC_PANEL(PanelB)
};
// The only test panel with a close animation: it hides some time after it is closed, while PanelA
// and PanelB hide at once.
class PanelC : public Recording<ActionUIBase> {
public:
    MC_PANEL(PanelC)
};

// Writes small templates into an overlay folder, boots the title scene on top of them and leaves
// the manager with an empty stack and an empty call list.
struct PanelStackTest : UiFixture {
    fs::path overlay;
    UIManager* ui = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        // The names given here are the ones the templates below use as component types, so they
        // have to be registered before a template is built.
        mc::ComponentRegistry::Register<PanelA>("PanelA");
        mc::ComponentRegistry::Register<PanelB>("PanelB");
        mc::ComponentRegistry::Register<PanelC>("PanelC");
        overlay = dataDir / "overlay";
        fs::create_directories(overlay / "templates");
        fs::create_directories(overlay / "anim");
        // For PanelA this writes a node named PanelA with a RectTransform and a PanelA component.
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete before the overlay is used.
        for (const char* p : {"PanelA", "PanelB"})
            std::ofstream(overlay / "templates" / (std::string(p) + ".json"))
                << R"({"name": ")" << p << R"(", "components": [{"type": "RectTransform"}, {"type": ")" << p
                << R"("}]})";
        // The Animator sits on the child Content and not on the panel's root, so the panel has to
        // find it below itself.
        std::ofstream(overlay / "templates/PanelC.json") << R"({"name": "PanelC",
            "components": [{"type": "RectTransform"}, {"type": "PanelC"}],
            "children": [{"name": "Content", "components": [{"type": "RectTransform"}, {"type": "Animator", "controller": "TestPanelC"}]}]})";
        // The parameter Open alone picks the state, from any state. The 0.3 second length of
        // Closed is what the hide delay is measured against in the tests below.
        std::ofstream(overlay / "anim/TestPanelC.json")
            << R"({"states": {"Closed": {"length": 0.3}, "Open": {"length": 0.3}},
            "defaultState": "Closed", "parameters": {"Open": false},
            "transitions": [{"from": "*", "to": "Open", "when": {"Open": true}}, {"from": "*", "to": "Closed", "when": {"Open": false}}]})";
        std::ofstream(overlay / "templates/FlyReward.json")
            << R"({"name": "FlyReward", "components": [{"type": "RectTransform"}, {"type": "Image"}]})";
        UseOverlay(overlay);
        BootTitle();
        ui = UIManager::Instance();
        // The title scene may have opened panels of its own; closing them lets the tests compare
        // the whole stack.
        ui->CloseAllUI();
        calls.clear();
    }
    // Names from bottom to top, so the last one is the open panel on top. An entry whose panel was
    // destroyed shows as "<gone>" and is not followed.
    std::vector<std::string> Stack() {
        std::vector<std::string> out;
        for (auto& r : ui->uiMoveList.items) out.push_back(r ? r->TypeName() : "<gone>");
        return out;
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(PanelStackTest, ClosingTheTopResumesTheOneBelow) {
    ui->OpenUI("PanelA");
    ui->OpenUI("PanelB");
    EXPECT_EQ(Stack(), (Names{"PanelA", "PanelB"}));
    ui->CloseUI("PanelB");
    EXPECT_EQ(Stack(), (Names{"PanelA"}));
    // The order is part of the rule: the old top is paused before the new one enters, and the
    // closed one exits before the one below resumes.
    EXPECT_EQ(calls, (Names{"PanelA.OnEnter", "PanelA.OnPasue", "PanelB.OnEnter", "PanelB.OnExit",
                            "PanelA.OnResume"}));
    // Closing only hides: the panel is still registered and can be found.
    EXPECT_FALSE(ui->UIisExist<PanelB>()->node()->ActiveSelf());
    calls.clear();
    ui->CloseUI("PanelA");
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(calls, (Names{"PanelA.OnExit"})) << "closing the only panel resumes nothing";
    // A name that was never opened must be ignored, also with an empty stack.
    ui->CloseUI("NeverMade");
    EXPECT_TRUE(Stack().empty());
}

TEST_F(PanelStackTest, OpeningAPanelUnderTheTopMovesItUp) {
    UIBase* a = ui->OpenUI("PanelA");
    ui->OpenUI("PanelB");
    calls.clear();
    EXPECT_EQ(ui->OpenUI("PanelA"), a) << "one copy per class";
    EXPECT_EQ(Stack(), (Names{"PanelB", "PanelA"}));
    // PanelA comes back through OnEnter and not OnResume, because it was opened again and not
    // uncovered by a close.
    EXPECT_EQ(calls, (Names{"PanelB.OnPasue", "PanelA.OnEnter"}));
    EXPECT_EQ(a->node()->SiblingIndex(), a->node()->Parent()->ChildCount() - 1) << "drawn on top";
}

TEST_F(PanelStackTest, GetUiMakesItHiddenUnderTheTopThenOpenShowsTheSameCopy) {
    ui->OpenUI("PanelA");
    calls.clear();
    PanelB* b = ui->GetUI<PanelB>();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->node()->ActiveSelf());
    EXPECT_EQ(b->node()->SiblingIndex(), 0) << "drawn beneath the others";
    // The hidden copy goes in at the bottom of the stack, so PanelA stays on top and needs no
    // pause.
    EXPECT_EQ(Stack(), (Names{"PanelB", "PanelA"}));
    EXPECT_TRUE(calls.empty()) << "no life-cycle step for a panel made for use";
    EXPECT_EQ(ui->GetUI<PanelB>(), b);
    EXPECT_EQ(ui->OpenUI<PanelB>(), b);
    EXPECT_TRUE(b->node()->ActiveSelf());
    EXPECT_EQ(Stack(), (Names{"PanelA", "PanelB"}));
    int copies = 0;
    // Counts the canvas's children by name, which would also find a second copy the manager has
    // lost track of.
    for (mc::Node* n : ui->UICanvasTran()->Children()) copies += n->name == "PanelB";
    EXPECT_EQ(copies, 1);
}

TEST_F(PanelStackTest, AnimatedPanelHidesAfterItsCloseAnimationInScaledTime) {
    auto* c = ui->OpenUI<PanelC>();
    ASSERT_NE(c->uiAnim, nullptr);
    // Gives the animator two frames to leave its default state Closed for Open.
    Step(2);
    EXPECT_TRUE(c->uiAnim->IsInState("Open"));
    ui->CloseUI("PanelC");
    // The clock is stopped only after the close, so the hide is already pending while a full
    // second of stepping goes by.
    mc::Time::timeScale = 0;
    StepSeconds(1.0f);
    EXPECT_TRUE(c->node()->ActiveSelf()) << "no time passes under a time scale of 0";
    mc::Time::timeScale = 1;
    // 0.25 seconds is still inside the 0.3 second close animation; the further 0.1 below makes
    // 0.35 and passes its end.
    StepSeconds(0.25f);
    EXPECT_TRUE(c->node()->ActiveSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(c->node()->ActiveSelf());
}

TEST_F(PanelStackTest, ReopeningWithinTheCloseDelayStaysShown) {
    auto* c = ui->OpenUI<PanelC>();
    ui->CloseUI("PanelC");
    StepSeconds(0.1f);
    ui->OpenUI("PanelC");
    // The hide from the close would fall due about 0.2 seconds after the reopening, so half a
    // second is enough to see it go wrong.
    StepSeconds(0.5f);
    EXPECT_TRUE(c->node()->ActiveSelf()) << "the hide scheduled by the earlier close must not hide it";
}

TEST_F(PanelStackTest, PanelsOfAnUnloadedSceneAreMadeAgain) {
    UIBase* a = ui->OpenUI("PanelA");
    // A Ref turns empty when its object is destroyed, so it can be tested afterwards where the raw
    // pointer must not be used.
    mc::Ref<UIBase> old(a);
    mc::World::Get().Destroy(a->node());  // as a scene load does with the scene's canvas
    Step(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(ui->UIisExist<PanelA>(), nullptr);
    PanelA* fresh = ui->GetUI<PanelA>();
    ASSERT_NE(fresh, nullptr) << "a registration whose panel has gone is replaced";
    EXPECT_EQ(ui->OpenUI<PanelA>(), fresh);
    // The destroyed panel's entry must leave the stack as well; otherwise "<gone>" would be listed
    // here.
    EXPECT_EQ(Stack(), (Names{"PanelA"}));
}

TEST_F(PanelStackTest, FlyItemAnimCountsAndTimes) {
    auto& tables = GameRoot::Instance()->ExcelData();
    // The last field is the item id passed to FlyItemAnim: 1 for the coin, 13 for the thunder
    // arrow.
    tables.imgMappings = {{"item_coin", "金币", 1}, {"skill_thunder", "闪电箭", 13}};
    mc::Node* root = mc::Node::Create("FlyRoot", ui->UICanvasTran());
    // The result is the time until the last icon lands: ten coins start 0.075 seconds apart and
    // fly for 0.6, which gives 0.675 + 0.6 = 1.275 although the count asked for is 3.
    EXPECT_FLOAT_EQ(ui->FlyItemAnim(1, 3, {0, 0, 0}, {100, 100, 0}, root), 0.075f * 9 + 0.6f);
    EXPECT_EQ(root->ChildCount(), 10) << "coins fly as ten icons whatever the count";
    // Other items fly as many icons as asked, 0.1 seconds apart: three give 0.2 + 0.6 = 0.8. They
    // join the ten coins under root, so they are children 10 to 12.
    EXPECT_FLOAT_EQ(ui->FlyItemAnim(13, 3, {0, 0, 0}, {100, 100, 0}, root), 0.1f * 2 + 0.6f);
    EXPECT_EQ(root->ChildCount(), 13);
    EXPECT_EQ(root->Child(12)->GetComponent<mc::Image>()->sprite, "skill_thunder");
    // An unknown id, a count of 0 and a missing parent each return 0 and add no icon, as the
    // unchanged child count below shows.
    EXPECT_EQ(ui->FlyItemAnim(99, 3, {}, {}, root), 0.0f);
    EXPECT_EQ(ui->FlyItemAnim(13, 0, {}, {}, root), 0.0f);
    EXPECT_EQ(ui->FlyItemAnim(13, 2, {}, {}, nullptr), 0.0f);
    EXPECT_EQ(root->ChildCount(), 13);
    // Longer than the 1.275 seconds of the coins, so every icon has landed.
    StepSeconds(2.0f);
    mc::Node* last = root->Child(12);
    EXPECT_NEAR(last->Position().x, 100, 0.01f);
    EXPECT_NEAR(last->localScale.x, 0, 0.001f) << "icons stay where they landed, at scale 0";
}

namespace {
// Uses no overlay, unlike the fixture above, so these checks run on the game's own templates.
struct ShippedContentTest : UiFixture {};
}  // namespace

TEST_F(ShippedContentTest, EveryTemplateAndSceneOfTheGameBuildsWithoutContentErrors) {
    // Each template is built under a hidden holder, so that nothing wakes outside its scene.
    mc::Node* holder = mc::Node::Create("Holder");
    // Switched off before the first template is built beneath it.
    holder->SetActive(false);
    std::vector<std::string> errors;
    int built = 0;
    for (const mc::ResourceEntry* e : mc::Resources::All(mc::ResourceKind::Template)) {
        const nlohmann::json* j = mc::Resources::LoadJson(mc::ResourceKind::Template, e->name);
        ASSERT_NE(j, nullptr) << e->name;
        // Content errors are gathered in the list instead of ending the loop, so one run reports
        // the faults of all templates. The name passed in labels each message with its file.
        if (mc::Node* n = mc::Templates::InstantiateJson(*j, e->name + ".json", holder, &errors)) {
            ++built;
            mc::World::Get().Destroy(n);
        }
    }
    // Without a lower bound, an empty template listing would pass with no errors at all.
    EXPECT_GT(built, 50);
    // Compared with an empty list rather than tested with empty(), so that a failure prints the
    // messages.
    EXPECT_EQ(errors, std::vector<std::string>{});

    // The scenes the game loads (the demo's scene belongs to the executable).
    for (const char* scene : {"Title", "Hall", "Game"}) {
        // Emptied for each scene, so a reported line belongs to the scene just loaded.
        mc::Log::ClearCaptured();
        if (std::string(scene) == "Title")
            BootTitle();
        else
            LoadScene(scene);
        // Only errors that name a .json file count as content errors; other log lines do not fail
        // the test.
        for (auto& [level, line] : mc::Log::Captured())
            EXPECT_FALSE(level == mc::LogLevel::Error && line.find(".json: ") != std::string::npos) << line;
    }
}
