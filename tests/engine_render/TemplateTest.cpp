/*
 * Builds node trees from JSON templates through Templates::InstantiateJson and checks that named
 * fields, enum words, colours and links between nodes arrive on the right components. The tests
 * find nodes by name and read the finished components back. Mistakes in a template surface in two
 * places, the captured log and the caller's error list, while the valid remainder is still built.
 * The last two tests write material files to disk before anything loads them by name, and cover
 * shared materials, overridden materials and broken files.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/VerticalGradient.h"

using namespace mc;

class TemplateTest : public RenderFixture {};

TEST_F(TemplateTest, UiTemplateSetsEveryWidgetByName) {
    // Links between nodes are written as paths that start below the root, so "Panel/Slider/Fill"
    // leaves out "GameUI". The Title node lists no RectTransform on purpose, because one is
    // expected to be added for its Text.
    const auto j = nlohmann::json::parse(R"({
      "name": "GameUI",
      "components": [{"type": "Canvas", "sortingOrder": 2, "matchWidthOrHeight": 1}],
      "children": [
        {"name": "Panel", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
         "children": [
           {"name": "Bar", "components": [
              {"type": "Image", "sprite": "bar", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25,
               "color": "#ff8000"}]},
           {"name": "Title", "components": [
              {"type": "Text", "text": "关卡 1", "fontSize": 36, "alignment": "MiddleCenter", "fontStyle": "Bold"},
              {"type": "VerticalGradient", "topColor": [1, 1, 0, 1], "bottomColor": [1, 0, 0, 1]}]},
           {"name": "Ok", "components": [
              {"type": "Image"},
              {"type": "Button", "onClick": ["Panel.Close"], "transition": "Scale", "targetGraphic": "Panel/Ok"}]},
           {"name": "Slider", "components": [{"type": "Slider", "fillRect": "Panel/Slider/Fill", "maxValue": 10, "value": 4}],
            "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]},
           {"name": "Scroll", "components": [{"type": "ScrollRect", "content": "Panel/Scroll/Content", "movementType": "Clamped"}],
            "children": [{"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [900, 100]}]}]}
         ]}
      ]})");
    std::vector<std::string> errors;
    Node* ui = Templates::InstantiateJson(j, "GameUI.json", nullptr, &errors);
    ASSERT_NE(ui, nullptr);
    auto* canvas = ui->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 2);
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, 1);
    // FindDeep looks below the direct children too: "Bar" is found although it sits under Panel,
    // and "Slider/Fill" further down is matched without naming Panel first.
    EXPECT_FLOAT_EQ(ui->FindDeep("Panel")->GetComponent<CanvasGroup>()->alpha, 0.5f);
    auto* bar = ui->FindDeep("Bar")->GetComponent<Image>();
    EXPECT_EQ(bar->type, Image::Type::Filled);
    EXPECT_EQ(bar->fillMethod, Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    // The green byte of #ff8000 is 0x80, which is 128, so 128 / 255 gives about 0.502. The
    // tolerance of 0.001 is tight enough to reject a plain 0.5.
    EXPECT_NEAR(bar->color.g, 128 / 255.0f, 1e-3);
    auto* title = ui->FindDeep("Title")->GetComponent<Text>();
    EXPECT_EQ(title->text, "关卡 1");
    EXPECT_EQ(title->alignment, Text::Alignment::MiddleCenter);
    EXPECT_EQ(title->fontStyle, Text::FontStyle::Bold);
    EXPECT_TRUE(title->rectTransform() != nullptr);  // added for the graphic
    auto* ok = ui->FindDeep("Ok")->GetComponent<Button>();
    EXPECT_EQ(ok->persistentCalls, (std::vector<std::string>{"Panel.Close"}));
    EXPECT_EQ(ok->transition, Selectable::Transition::Scale);
    // The template names only a node, but this field holds a component, so the path has to end at
    // the Image on that node. The slider's fillRect below is compared with the node itself.
    EXPECT_EQ(ok->targetGraphic, ui->FindDeep("Ok")->GetComponent<Image>());
    auto* slider = ui->FindDeep("Slider")->GetComponent<Slider>();
    EXPECT_EQ(slider->fillRect, ui->FindDeep("Slider/Fill"));
    // The value 4 lies inside the range that ends at maxValue 10, so it has to arrive unchanged.
    EXPECT_FLOAT_EQ(slider->value, 4);
    auto* scroll = ui->FindDeep("Scroll")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content, ui->FindDeep("Scroll/Content"));
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);

    // A copy is independent and keeps the settings and links inside itself.
    Node* copy = Templates::Clone(ui);
    auto* copyBar = copy->FindDeep("Bar")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(copyBar->fillAmount, 0.25f);
    // Changing the copy and then reading the original shows that the two Image components share no
    // state.
    copyBar->fillAmount = 1;
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    // The link has to lead to the Fill inside the copy. A pointer carried over unchanged would
    // make the copied slider resize the original's bar.
    EXPECT_EQ(copy->FindDeep("Slider")->GetComponent<Slider>()->fillRect, copy->FindDeep("Slider/Fill"));
}

// Two kinds of mistake are told apart. An enum word that does not exist is looked for in the log,
// while a value of the wrong JSON type, here the number 3 for fillMethod, is looked for in the
// error list.
TEST_F(TemplateTest, UnknownNamesAreReportedAndTheRestIsBuilt) {
    const auto j = nlohmann::json::parse(R"({"name": "t", "children": [
        {"name": "a", "components": [{"type": "Text", "alignment": "Middle", "fontSize": 30}]},
        {"name": "b", "components": [{"type": "Image", "fillMethod": 3}]}]})");
    std::vector<std::string> errors;
    Node* n = Templates::InstantiateJson(j, "t.json", nullptr, &errors);
    ASSERT_NE(n, nullptr);
    auto* text = n->FindDeep("a")->GetComponent<Text>();
    EXPECT_EQ(text->alignment, Text::Alignment::UpperLeft);  // unchanged
    // The size stands in the same component as the bad alignment, so one wrong field must not stop
    // the others from being read.
    EXPECT_EQ(text->fontSize, 30);
    EXPECT_TRUE(Log::Contains("field 'alignment' has no value 'Middle'"));
    // A single entry must name both the template file and the field. Finding them in two separate
    // entries would not count.
    bool typeError = false;
    for (auto& e : errors)
        typeError =
            typeError || (e.find("t.json") != std::string::npos && e.find("fillMethod") != std::string::npos);
    EXPECT_TRUE(typeError);
}

TEST_F(TemplateTest, WorldRenderersAndMaterialsFromTemplates) {
    // The sprite and the material file are written before the template is built, because the
    // template refers to them by name.
    WriteSolidSprite("ball_red", 16, 16, {255, 0, 0, 255});
    WriteText(
        "data/materials/ball_red_mat.json",
        R"({"texture": "ball_red", "color": [1, 0.5, 0.5, 1], "floats": {"_Speed": 2}, "vectors": {"_Center": [1, 2, 0, 0]}})");
    // Quad sets no colour and Tinted sets blue on the same material, which makes the pair a test
    // of sharing against copying. The line mixes a point of two numbers with one of three, and
    // both must count as positions.
    const auto j = nlohmann::json::parse(R"({"name": "Ball", "children": [
        {"name": "Quad", "components": [{"type": "MeshRenderer", "material": "ball_red_mat", "size": [0.5, 0.5]}]},
        {"name": "Tinted", "components": [{"type": "MeshRenderer", "material": "ball_red_mat", "color": [0, 0, 1, 1]}]},
        {"name": "Gloss", "components": [{"type": "SpriteRenderer", "sprite": "ball_red", "sortingOrder": 3, "flipX": true}]},
        {"name": "Line", "components": [{"type": "LineRenderer", "positions": [[0, 0], [1, 0, 0]], "startWidth": 0.3,
                                          "textureMode": "Stretch", "scrollSpeed": [0.5, 0]}]}]})");
    std::vector<std::string> errors;
    Node* n = Templates::InstantiateJson(j, "Ball.json", nullptr, &errors);
    ASSERT_NE(n, nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto* quad = n->FindDeep("Quad")->GetComponent<MeshRenderer>();
    ASSERT_NE(quad->sharedMaterial(), nullptr);
    EXPECT_EQ(quad->DrawnMaterial(), quad->sharedMaterial());  // nothing overridden: shared
    EXPECT_FLOAT_EQ(quad->sharedMaterial()->GetFloat("_Speed"), 2);
    EXPECT_EQ(quad->sharedMaterial()->GetVector("_Center"), (Vec4{1, 2, 0, 0}));
    auto* tinted = n->FindDeep("Tinted")->GetComponent<MeshRenderer>();
    EXPECT_NE(tinted->DrawnMaterial(), tinted->sharedMaterial());  // its own copy, blue
    EXPECT_EQ(tinted->DrawnMaterial()->color, (Color{0, 0, 1, 1}));
    // The private copy changes the colour alone and keeps the texture of the material it came
    // from.
    EXPECT_EQ(tinted->DrawnMaterial()->MainTexture(), "ball_red");
    // This is read after Tinted was built. Had the blue been written into the shared material,
    // Quad would have turned blue as well.
    EXPECT_EQ(quad->sharedMaterial()->color, (Color{1, 0.5f, 0.5f, 1}));
    auto* gloss = n->FindDeep("Gloss")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(gloss->sortingOrder, 3);
    EXPECT_TRUE(gloss->flipX);
    auto* line = n->FindDeep("Line")->GetComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->textureMode, LineRenderer::TextureMode::Stretch);
}

// A file that parses but holds bad fields still gives a material, with each bad field named in the
// log. A file that is not JSON, or does not exist, gives null.
TEST_F(TemplateTest, BadMaterialFileIsReportedByName) {
    WriteText("data/materials/broken_mat.json",
              R"({"color": "red", "blend": "Multiply", "floats": {"_A": "x"}})");
    auto m = Material::Load("broken_mat");
    ASSERT_NE(m, nullptr);  // what is valid is kept
    EXPECT_TRUE(Log::Contains("Material broken_mat: 'color'"));
    EXPECT_TRUE(Log::Contains("'blend'"));
    // A field inside a group is reported with the group in front, so the author of the file can
    // tell floats._A from a top-level name.
    EXPECT_TRUE(Log::Contains("'floats._A'"));
    WriteText("data/materials/notjson_mat.json", "{oops");
    EXPECT_EQ(Material::Load("notjson_mat"), nullptr);
    EXPECT_TRUE(Log::Contains("Material notjson_mat: not valid JSON"));
    EXPECT_EQ(Material::Load("absent_mat"), nullptr);
}
