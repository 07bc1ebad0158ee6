// Templates, scenes, field binding and resources by bare name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineReset.h"
#include "TestFolder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace mc;
namespace fs = std::filesystem;

namespace {

// Holds one member of each kind that the binder has to fill: numbers, text, a vector, a colour, a
// list, a link to a node and a link to a component. The initial values count too: a test expects
// speed to read 1 after a value of the wrong type was refused.
class Mover : public Behaviour {
public:
    MC_COMPONENT(Mover)
    float speed = 1;
    int count = 0;
    std::string label;
    Vec3 offset;
    Color tint;
    std::vector<int> steps;
    Node* eye = nullptr;
    Mover* partner = nullptr;
    // Not offered in Fields, so no template can set it. It turns true only if eye was already
    // resolved when Awake ran.
    bool awakeSawEye = false;
    // The strings are the keys a template uses. Field takes plain values, Link takes pointers that
    // the file writes as a node path. There must be no "colour" here, because BadField.json counts
    // on that key being refused.
    void Fields(FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("count", count);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("steps", steps);
        v.Link("eye", eye);
        v.Link("partner", partner);
    }
    void Awake() override { awakeSawEye = eye != nullptr; }
};

// The parent folders are made first because an ofstream does not create them. The stream is a
// temporary, so the file is flushed and closed by the end of the statement.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// Each test gets its own engine state and a freshly written resource tree, so a test may change
// nodes or call Init again without touching the next one.
struct TemplateTest : ::testing::Test {
    fs::path dir = test::TestFolder("mc_tpl");
    void SetUp() override {
        // The tests look for messages with Log::Contains without switching capture on themselves,
        // so they rely on the log state this reset leaves.
        test::ResetEngine({.log = test::LogCapture::Keep});
        ComponentRegistry::Register<Mover>("Mover");
        test::FreshFolder(dir);
        // Links are written as paths from the node that holds the component: "Body/Eye" goes from
        // Ball down two levels. The Mover on Body sets no fields and keeps its defaults.
        Write(dir / "res/templates/Ball.json", R"({
            "name": "Ball", "position": [1, 2, 3], "scale": [0.5, 0.5, 1],
            "components": [{"type": "Mover", "speed": 2.5, "label": "hi", "steps": [1, 2], "eye": "Body/Eye",
                            "tint": "#FF000080", "partner": "Body"}],
            "children": [{"name": "Body", "components": [{"type": "Mover"}], "children": [{"name": "Eye"}]},
                         {"name": "Hidden", "active": false}]
        })");
        Write(dir / "res/templates/Broken.json", "{ not json");
        // One fault per component, in the order in which the test expects the errors: a wrong
        // value type, an unregistered component, an unknown field.
        Write(dir / "res/templates/BadField.json", R"({"name": "B", "components": [
            {"type": "Mover", "speed": "fast"}, {"type": "NoSuchThing"}, {"type": "Mover", "colour": 1}]})");
        // The position replaces Ball's own [1, 2, 3], count is a field that Ball.json leaves out,
        // and speed is not mentioned, so it must still come from Ball.
        Write(dir / "res/templates/Nest.json", R"({"name": "Nest", "children": [
            {"template": "Ball", "name": "Inner", "position": [9, 9, 0], "fields": {"Mover": {"count": 7}}}]})");
        // Two bars, each linking its own "Fill"; a label reaching out to "Fill" cannot say which.
        Write(dir / "res/templates/Bars.json", R"({"name": "Bars", "children": [
            {"name": "ScoreBar", "components": [{"type": "Mover", "eye": "Fill"}], "children": [{"name": "Fill"}]},
            {"name": "GoalPanel", "children": [
                {"name": "GoalBar", "components": [{"type": "Mover", "eye": "Fill"}], "children": [{"name": "Fill"}]}]},
            {"name": "Label", "components": [{"type": "Mover", "eye": "Fill"}]},
            {"name": "Pointer", "components": [{"type": "Mover", "eye": "GoalBar"}]},
            {"template": "Ball", "name": "Ball"}]})");
        // The same bare name is written under the root and in the overlay with different text, so
        // the text that comes back tells which one won.
        Write(dir / "res/levels/LevelData1.txt", "base");
        Write(dir / "overlay/LevelData1.txt", "overlay");
        // The link leads into a root listed after its own, so it cannot be resolved before the
        // second root has been built.
        Write(dir / "res/scenes/Game.json", R"({"name": "Game", "roots": [
            {"name": "Root", "components": [{"type": "Mover", "eye": "Other/Spot"}]},
            {"name": "Other", "children": [{"name": "Spot"}]}]})");
        // Comes after the writes so that the files are there to be found.
        Resources::Init((dir / "res").string(), {(dir / "overlay").string()});
    }
    void TearDown() override {
        test::ClearEngine({.log = test::LogCapture::Keep});
        test::RemoveFolder(dir);
    }
};

TEST_F(TemplateTest, ResourceKindsComeFromTheFolderBelowTheResourceRootHoweverItIsWritten) {
    // The kind is read from the path below the root (templates/, levels/ ...), taken off the walk's
    // paths as written: with a trailing separator, through "." and "..", relative or absolute.
    const fs::path res = dir / "res";
    // The working folder belongs to the whole process, so it is saved and put back at the end. The
    // checks in the loop are EXPECT, not ASSERT, so a failed one still reaches that last line.
    const fs::path cwd = fs::current_path();
    fs::current_path(dir);
    for (const std::string& root :
         {res.string() + "/", res.string() + "/.", (res / "templates" / "..").string(), std::string("res"),
          std::string("./res/")}) {
        Resources::Init(root);
        EXPECT_NE(Resources::Find(ResourceKind::Template, "Ball", true), nullptr) << root;
        EXPECT_NE(Resources::Find(ResourceKind::Scene, "Game", true), nullptr) << root;
        // The file exists, but as text below levels/. Asking for it as a template must give null,
        // so the kind counts as well as the name.
        EXPECT_EQ(Resources::Find(ResourceKind::Template, "LevelData1", true), nullptr) << root;
        EXPECT_NE(Resources::Find(ResourceKind::Text, "LevelData1", true), nullptr) << root;
    }
    fs::current_path(cwd);
}

TEST_F(TemplateTest, InstantiateBindsFieldsAndResolvesLinksBeforeAwake) {
    Node* n = Templates::Instantiate("Ball");
    ASSERT_NE(n, nullptr);
    auto* m = n->GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->label, "hi");
    EXPECT_EQ(m->steps, (std::vector<int>{1, 2}));
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(m->tint.a, 128 / 255.0f, 1e-6);
    ASSERT_NE(m->eye, nullptr);
    EXPECT_EQ(m->eye->name, "Eye");
    // The link being set now does not show when it was set; this flag does.
    EXPECT_TRUE(m->awakeSawEye);
    // The file names the node "Body"; since the field is a Mover pointer, the link ends at the
    // Mover on that node.
    EXPECT_EQ(m->partner, n->FindChild("Body")->GetComponent<Mover>());
    EXPECT_EQ(n->localPosition, Vec3(1, 2, 3));
    EXPECT_FALSE(n->FindChild("Hidden")->ActiveSelf());
}

TEST_F(TemplateTest, TwoInstancesAreIndependentCopies) {
    Node* a = Templates::Instantiate("Ball");
    Node* b = Templates::Instantiate("Ball");
    ASSERT_TRUE(a && b);
    // Both copies are built before the first is changed, so any data they shared would show up in
    // the second.
    a->GetComponent<Mover>()->speed = 99;
    a->FindChild("Body")->name = "Changed";
    a->localPosition.x = -5;
    EXPECT_FLOAT_EQ(b->GetComponent<Mover>()->speed, 2.5f);
    EXPECT_NE(b->FindChild("Body"), nullptr);
    EXPECT_EQ(b->localPosition.x, 1);
    // A link resolved once and reused for every copy would lead into the tree of a.
    EXPECT_EQ(b->GetComponent<Mover>()->eye->Root(), b);
}

TEST_F(TemplateTest, NestedTemplateTakesOverrides) {
    Node* n = Templates::Instantiate("Nest");
    ASSERT_NE(n, nullptr);
    Node* inner = n->FindChild("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->localPosition, Vec3(9, 9, 0));
    // The override is merged field by field: count comes from Nest.json while speed keeps the
    // value from Ball.json.
    EXPECT_EQ(inner->GetComponent<Mover>()->count, 7);
    EXPECT_FLOAT_EQ(inner->GetComponent<Mover>()->speed, 2.5f);
}

TEST_F(TemplateTest, CloneCopiesFieldsAndRetargetsInnerLinks) {
    Node* a = Templates::Instantiate("Ball");
    // Ball.json gives no count, so a 42 in the clone can only have come from the live node, not
    // from the template.
    a->GetComponent<Mover>()->count = 42;
    Node* c = Templates::Clone(a);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetComponent<Mover>()->count, 42);
    // A pointer copied as it stands would still lead to the Eye below a.
    EXPECT_EQ(c->GetComponent<Mover>()->eye->Root(), c);
}

TEST_F(TemplateTest, BadFilesAreReportedWithFileAndFieldAndNeverCrash) {
    EXPECT_EQ(Templates::Instantiate("Broken"), nullptr);
    EXPECT_TRUE(Log::Contains("Broken.json: not valid JSON"));
    std::vector<std::string> errors;
    // Passing a vector gives access to each error separately, and they arrive in the order of the
    // component list.
    Node* n = Templates::InstantiateJson(*Resources::LoadJson(ResourceKind::Template, "BadField"),
                                         "BadField.json", nullptr, &errors);
    ASSERT_NE(n, nullptr);  // what is valid still builds
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("BadField.json"), std::string::npos);
    EXPECT_NE(errors[0].find("'speed' must be a number"), std::string::npos);
    EXPECT_NE(errors[1].find("unknown component 'NoSuchThing'"), std::string::npos);
    EXPECT_NE(errors[2].find("has no field 'colour'"), std::string::npos);
    // The refused "fast" leaves the member at its initial 1.
    EXPECT_FLOAT_EQ(n->GetComponent<Mover>()->speed, 1.0f);
    EXPECT_EQ(Templates::Instantiate("Missing"), nullptr);
    EXPECT_TRUE(Log::Contains("Resource not found: Missing"));
}

TEST_F(TemplateTest, LinksLookUnderTheirOwnNodeFirstAndAnAmbiguousNameOutsideIsAnError) {
    std::vector<std::string> errors;
    Node* n = Templates::InstantiateJson(*Resources::LoadJson(ResourceKind::Template, "Bars"), "Bars.json",
                                         nullptr, &errors);
    ASSERT_NE(n, nullptr);
    // The path must lead to a node that carries a Mover, as neither step is checked for null.
    auto eye = [&](const char* path) { return n->FindPath(path)->GetComponent<Mover>()->eye; };
    EXPECT_EQ(eye("ScoreBar"), n->FindPath("ScoreBar/Fill"));
    EXPECT_EQ(eye("GoalPanel/GoalBar"), n->FindPath("GoalPanel/GoalBar/Fill"))
        << "its own fill, not the first one";
    // Pointer has no children, so the search goes on to the rest of the tree, where GoalBar occurs
    // once.
    EXPECT_EQ(eye("Pointer"), n->FindPath("GoalPanel/GoalBar"))
        << "a name that stands for one node is found anywhere";
    EXPECT_EQ(eye("Label"), nullptr) << "no guess between two fills";
    // The one error belongs to Label. The links that did resolve must not add any.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Bars.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("node 'Bars'/Label"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("field 'eye'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'Fill' names 2 nodes"), std::string::npos) << errors[0];
    // Links inside a nested template still reach its own parts by their paths.
    EXPECT_EQ(eye("Ball"), n->FindPath("Ball/Body/Eye"));
}

TEST_F(TemplateTest, ResourcesByBareNameFirstWinsMissingIsNothing) {
    // value_or turns a missing file into a plain mismatch instead of a read from an empty
    // optional.
    EXPECT_EQ(Resources::LoadText("LevelData1").value_or(""), "overlay");
    EXPECT_TRUE(Log::Contains("Duplicate resource name LevelData1"));
    EXPECT_FALSE(Resources::LoadText("LevelData2").has_value());
    EXPECT_TRUE(Log::Contains("Resource not found: LevelData2"));
}

TEST_F(TemplateTest, SceneLinksResolveAcrossRoots) {
    ASSERT_TRUE(Templates::LoadScene("Game"));
    Node* root = World::Get().Find("Root");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->GetComponent<Mover>()->eye, nullptr);
    EXPECT_EQ(root->GetComponent<Mover>()->eye->name, "Spot");
    // Awake has to wait until links between roots are resolved, not just those within one root.
    EXPECT_TRUE(root->GetComponent<Mover>()->awakeSawEye);
}

}  // namespace
