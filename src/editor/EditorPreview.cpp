#include "editor/EditorPreview.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "balls/BallGen.h"
#include "editor/LevelEditDoc.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/TextNumber.h"
#include "path/BezierPathController.h"

using mc::Vec3;

namespace {

// The colour art of the generator's colours 1 to 4 (as the level scene gives its materials).
const char* const kBallSprites[] = {"ball_red", "ball_green", "ball_yellow", "ball_violet"};
constexpr float kBallScale = 0.55f;   // the chain ball template's scale
constexpr float kBallDepth = -0.02f;  // over the track, under the editor's handles
constexpr float kGhostAlpha = 0.85f;

// The parts of a HUD template that are pictures; its behaviours (the HUD's own logic, buttons,
// animators) stay out, so that it shows as it stands at a level's start and does nothing.
const std::set<std::string> kPictureParts{"RectTransform", "Image",      "Text", "CanvasGroup", "Outline",
                                          "Shadow",        "RectMask2D", "Mask", "UIFrameImage"};
// Pictures the HUD shows only for a moment (a dragonfly flying to its counter, the guide's hand, the
// pause menu's buttons): they stand where the HUD's own logic would move or hide them.
const std::set<std::string> kMomentary{"Qingting", "GuideImg1", "FlyStar", "Mask", "Music", "Sound", "Home"};

nlohmann::json Pictures(const nlohmann::json& node, int depth) {
    nlohmann::json out = node;
    // A nested template is read in place, its own fields under the node's.
    if (node.contains("template") && node["template"].is_string() && depth < 8) {
        if (const nlohmann::json* base =
                mc::Resources::LoadJson(mc::ResourceKind::Template, node["template"])) {
            out = *base;
            for (auto it = node.begin(); it != node.end(); ++it)
                if (it.key() != "template" && it.key() != "children") out[it.key()] = it.value();
            if (node.contains("children") && node["children"].is_array())
                for (const nlohmann::json& ch : node["children"]) out["children"].push_back(ch);
        }
        out.erase("template");
    }
    if (out.contains("components") && out["components"].is_array()) {
        nlohmann::json kept = nlohmann::json::array();
        for (const nlohmann::json& c : out["components"])
            if (c.is_object() && c.contains("type") && c["type"].is_string() &&
                kPictureParts.count(c["type"].get<std::string>()))
                kept.push_back(c);
        out["components"] = kept;
    }
    // A template's field overrides for the parts left out go with them.
    if (out.contains("fields") && out["fields"].is_object()) {
        nlohmann::json kept = nlohmann::json::object();
        for (auto it = out["fields"].begin(); it != out["fields"].end(); ++it)
            if (kPictureParts.count(it.key())) kept[it.key()] = it.value();
        out["fields"] = kept;
    }
    if (out.contains("children") && out["children"].is_array()) {
        nlohmann::json kids = nlohmann::json::array();
        for (const nlohmann::json& ch : out["children"]) {
            if (!ch.is_object()) continue;
            if (ch.contains("name") && ch["name"].is_string() &&
                kMomentary.count(ch["name"].get<std::string>()))
                continue;
            kids.push_back(Pictures(ch, depth + 1));
        }
        out["children"] = kids;
    }
    return out;
}

}  // namespace

float EditorPreview::FrontAt(float t, float speed) {
    const float rushEnd = BezierPathController::kRushTime;
    const float rush = std::clamp(t - kReleaseDelay, 0.0f, rushEnd - kReleaseDelay);
    return rush * BezierPathController::kRushSpeed + std::max(0.0f, t - rushEnd) * speed;
}

void EditorPreview::Show(const LevelEditDoc* doc) {
    if (!doc) {
        doc_ = nullptr;
        if (mc::Node* r = root_.get()) r->SetActive(false);
        if (mc::Node* h = hud_.get()) h->SetActive(false);
        return;
    }
    if (!root_) {
        root_ = mc::World::Get().CreateNode("PreviewChain", node());
    }
    root_->SetActive(true);
    MakeHud();
    if (doc_ != doc || revision_ != doc->Revision() || level_ != doc->Level()) {
        // A changed level plays again from its start.
        if (level_ != doc->Level() || doc_ != doc) time_ = 0;
        Rebuild(*doc);
    }
    doc_ = doc;
    Place();
}

void EditorPreview::MakeHud() {
    if (mc::Node* h = hud_.get()) {
        h->SetActive(true);
        return;
    }
    const nlohmann::json* panel = mc::Resources::LoadJson(mc::ResourceKind::Template, "GameMainPanel");
    if (!panel) return;
    nlohmann::json canvas = {{"name", "PreviewHud"},
                             {"components",
                              {{{"type", "RectTransform"}},
                               {{"type", "Canvas"},
                                {"renderMode", "ScreenSpaceOverlay"},
                                {"sortingOrder", -1},
                                {"receivesInput", false},
                                {"referenceResolution", {640, 1136}},
                                {"matchWidthOrHeight", 0.5}}}},
                             {"children", nlohmann::json::array({Pictures(*panel, 0)})}};
    if (mc::Node* h = mc::Templates::InstantiateJson(canvas, "the preview's HUD")) hud_ = h;
}

void EditorPreview::Rebuild(const LevelEditDoc& doc) {
    const LevelEditDoc::State& st = doc.Current();
    revision_ = doc.Revision();
    level_ = doc.Level();
    shooterAt_ = st.shooter;
    points_ = doc.Samples();
    lengths_.assign(points_.size(), 0);
    for (size_t i = 1; i < points_.size(); ++i)
        lengths_[i] = lengths_[i - 1] + Vec3::Distance(points_[i], points_[i - 1]);
    // The chain stops where the game's does: short of the second-to-last point.
    loseAt_ = points_.size() >= 2 ? lengths_[points_.size() - 2] - BezierPathController::kEndThreshold : 0;
    float speed = 0.35f;
    ReadDecimalNumber(st.config.ballSpeed, speed);
    speed_ = std::clamp(speed, 0.01f, 10.0f);
    // The queue as the generator draws it, with a seed of the level's own.
    const GameLevelConfig& c = st.config;
    if (level_ >= 1 && level_ <= 3 && !c.ballColor.empty()) {
        colors_ = c.ballColor;
    } else {
        std::mt19937 rng(static_cast<uint32_t>(level_) * 2654435761u + 1);
        colors_ = BallGen::DrawColors(c.colorNum, std::clamp(c.ballNum, 0, 2000),
                                      RunLengthBag(c.ballContinueNums), [&](int lo, int hi) {
                                          if (hi <= lo) return lo;
                                          return std::uniform_int_distribution<int>(lo, hi - 1)(rng);
                                      });
    }
    const std::vector<PlacedSpecial> placed = PlacedSpecialBalls(c);
    kinds_.assign(colors_.size(), "");
    for (size_t i = 0; i < colors_.size(); ++i) kinds_[i] = PlacedSpecialAt(placed, static_cast<int>(i));
}

mc::Node* EditorPreview::Ball(size_t i) {
    while (balls_.size() <= i) {
        mc::Node* b = mc::World::Get().CreateNode("Ghost", root_.get());
        b->localScale = Vec3(kBallScale, kBallScale, kBallScale);
        b->AddComponent<mc::SpriteRenderer>();
        mc::Node* mark = mc::World::Get().CreateNode("Special", b);
        mark->localPosition = Vec3(0, 0, -0.001f);  // just over its ball
        mark->AddComponent<mc::SpriteRenderer>();
        balls_.emplace_back(b);
    }
    return balls_[i].get();
}

void EditorPreview::Place() {
    if (points_.size() < 2 || !root_) return;
    // The shooter's stand, as the level scene places its marker.
    if (!shooter_) shooter_ = mc::Templates::Instantiate("Shoot", root_.get());
    if (mc::Node* sh = shooter_.get()) sh->SetPosition(Vec3(shooterAt_.x, shooterAt_.y, kBallDepth));
    float front = FrontAt(time_, speed_);
    if (front > loseAt_) front = loseAt_;
    size_t shown = 0;
    size_t seg = points_.size() - 1;
    // Ball k stands k spacings behind the front, once it has come in at the start.
    for (size_t k = 0; k < colors_.size(); ++k) {
        const float at = front - static_cast<float>(k) * kSpacing;
        if (at < 0 || front <= 0) break;  // nothing comes in before the release delay
        // The segment holding `at`, walking back from the last one used (the balls come in order).
        while (seg > 1 && lengths_[seg - 1] > at) --seg;
        const float len = lengths_[seg] - lengths_[seg - 1];
        const float f = len > 1e-6f ? (at - lengths_[seg - 1]) / len : 0;
        const Vec3 p = Vec3::Lerp(points_[seg - 1], points_[seg], std::clamp(f, 0.0f, 1.0f));
        mc::Node* b = Ball(shown++);
        if (!b) break;
        b->SetActive(true);
        b->SetPosition(Vec3(p.x, p.y, kBallDepth));
        const int colour = std::clamp(colors_[k] - '1', 0, 3);
        auto* sr = b->GetComponent<mc::SpriteRenderer>();
        sr->SetSprite(kBallSprites[colour]);
        sr->color.a = kGhostAlpha;
        mc::Node* mark = b->Children().empty() ? nullptr : b->Children().front();
        if (mark) {
            const std::string& kind = kinds_[k];
            mark->SetActive(!kind.empty());
            if (!kind.empty()) mark->GetComponent<mc::SpriteRenderer>()->SetSprite(kind);
        }
    }
    for (size_t i = shown; i < balls_.size(); ++i)
        if (mc::Node* b = balls_[i].get()) b->SetActive(false);
    shownBalls_ = static_cast<int>(shown);
    shownSpecials_ = 0;
    for (size_t k = 0; k < shown; ++k) shownSpecials_ += kinds_[k].empty() ? 0 : 1;
}

void EditorPreview::Update() {
    if (!doc_) return;
    time_ += mc::Time::deltaTime;
    // At the lose point the ghost rests a moment, then comes in again.
    const float reach = loseAt_;
    if (FrontAt(time_, speed_) > reach && speed_ > 0) {
        const float arrive =
            BezierPathController::kRushTime +
            std::max(0.0f, reach - FrontAt(BezierPathController::kRushTime, speed_)) / speed_;
        if (time_ > arrive + kRestartPause) time_ = 0;
    }
    Place();
}

void EditorPreview::OnDestroy() {
    doc_ = nullptr;
}
