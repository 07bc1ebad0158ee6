// BezierPathController: creation, the start of the level run, fields and shared helpers.
#include "path/BezierPathController.h"

#include "balls/BallGen.h"
#include "balls/GameObjectGen.h"
#include "balls/ScoreText.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "frame/TextNumber.h"
#include "path/DangerWarning.h"
#include "path/RootCalls.h"

void BezierPathController::Fields(mc::FieldVisitor& v) {
    v.Field("count", count);
    v.Field("level_Game", level_Game);
    v.Field("drawMode", drawMode);
    v.Field("drawBezierPath", drawBezierPath);
    v.Field("BallsSpeed", BallsSpeed);
    v.Field("initBallsSpeed", initBallsSpeed);
    v.Field("speed_ToStart", speed_ToStart);
    v.Field("canCorrection", canCorrection);
    v.Field("ballMove", ballMove);
    v.Field("moveState", moveState);
    v.Field("game_State", game_State);
    v.Field("insert_time", insert_time);
    v.Field("runOnStart", runOnStart);
    v.Link("root", root);
    v.Link("mapRoot", mapRoot);
    v.Link("yunshiPos", yunshiPos);
    v.Link("yunshiEndPos", yunshiEndPos);
}

void BezierPathController::Awake() {
    // Not registered as a singleton: Instance() finds the controller of the loaded level scene.
    GameLevelConfig config;
    // Without level data neither speed nor path is set up, and failed_ makes Start return before
    // the run.
    if (!RootCalls::ReadLevelData(RootCalls::CurrentLevel(), config)) {
        failed_ = true;
        return;
    }
    float speed = initBallsSpeed;
    ReadDecimalNumber(config.ballSpeed, speed);
    // This replaces a BallsSpeed given by the scene; only initBallsSpeed serves as the starting
    // value for the level's own speed.
    BallsSpeed = initBallsSpeed = speed;
    if (!root) root = mc::World::Get().Find("Path");
    if (drawMode) return;
    // Must come before the path is loaded, since level_Game names the path file. Scenes other than
    // "Game" keep the level number given in the field.
    if (mc::World::Get().ActiveScene() == "Game") level_Game = RootCalls::CurrentLevel();
    game_State = Game_State::Running;
    if (!LoadLevelPointForBezier()) failed_ = true;
}

void BezierPathController::Start() {
    // With runOnStart off, whoever drives the controller has to call StartRun itself.
    if (failed_ || !runOnStart) return;
    if (!node()->GetComponent<DangerWarning>()) node()->AddComponent<DangerWarning>();
    StartRun();
}

void BezierPathController::FailLevel(const std::string& message) {
    // Set before the report, so that Failed() is already true for anything the report sets off.
    failed_ = true;
    RootCalls::LevelFailed(message);
}

float BezierPathController::Distance() const {
    BallGen* gen = Gen();
    // Without a generator the spacing falls back to 1.
    return gen ? gen->ball_Distance : 1.0f;
}

BallGen* BezierPathController::Gen() const {
    return BallGen::Existing();
}

int BezierPathController::BallCount() const {
    size_t n = balls.size();
    // Groups may be empty but must not be null, as each is dereferenced. A main chain of 12 with
    // groups of 5, 0 and 3 gives 20. The helper lists, such as dontMove, are left out because they
    // hold balls of these lists again.
    for (auto& g : forwardBalls) n += g->size();
    return static_cast<int>(n);
}

void BezierPathController::ShowScoreText(const std::string& text, mc::Vec3 position) {
    // When no node can be made, or it has no ScoreText, the text is skipped and the caller carries
    // on.
    if (mc::Node* n = GameObjectGen::Instance()->CreateGameObjectRepeat("ScoreText", node()))
        if (auto* st = n->GetComponent<ScoreText>()) st->Show(text, position);
}

void BezierPathController::ShowScoreText(float score, mc::Vec3 position) {
    if (mc::Node* n = GameObjectGen::Instance()->CreateGameObjectRepeat("ScoreText", node()))
        if (auto* st = n->GetComponent<ScoreText>()) st->Show(score, position);
}
