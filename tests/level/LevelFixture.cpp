/*
 * Builds a small playable level for each test and gives the tests the means to fill it and run it.
 * SetUp writes object templates into a temporary resource folder, WriteLevel adds level files, and
 * MakeChainScene then creates the path, the generator and the manager in the world. The helpers
 * that place or measure balls use the path, gen and D set there, so they work only after it. Time
 * passes only through Frames and Seconds, which step the world by a fixed amount. TearDown clears
 * the engine and level state and removes the folder.
 */
#include "LevelFixture.h"

#include <fstream>

#include "EngineReset.h"
#include "LevelReset.h"
#include "TestFolder.h"
#include "balls/BallGen.h"
#include "balls/GameManager.h"
#include "balls/GameObjectGen.h"
#include "balls/ShootBall.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "path/BezierPathController.h"
#include "path/RootCalls.h"

namespace fs = std::filesystem;

// The length is (points - 1) * step, so 100 points at 0.1 reach 9.9. Each point is computed from
// the start rather than from the one before, so rounding does not add up. Placing balls reads the
// first two points, so a scene needs at least two.
std::vector<mc::Vec3> StraightPath(int points, float step, mc::Vec3 start) {
    std::vector<mc::Vec3> pts;
    for (int i = 0; i < points; ++i) pts.push_back(start + mc::Vec3(step * static_cast<float>(i), 0, 0));
    return pts;
}

namespace {
// Shared by SetUp and TearDown, so that the parts reset before a test are the same ones cleared
// after it.
constexpr mc::test::EngineParts kParts{.motion = true, .templates = true};
}  // namespace

void LevelFixture::SetUp() {
    mc::test::ResetEngine(kParts);
    mc::test::ResetLevel();
    // An empty handler, so a level may fail during a test without this callback doing anything.
    RootCalls::onLevelFailed = [](const std::string&) {};
    dir = mc::test::TestFolder("mc_level");
    mc::test::FreshFolder(dir);
    fs::create_directories(dir / "res");
    // A chain ball: its own sphere and the joining trigger a little wider than half a spacing.
    WriteRes("templates/Ball.json", R"({"name": "Ball", "tag": "Ball", "scale": [0.5, 0.5, 0.5],
        "components": [{"type": "CommonBall"}, {"type": "SphereCollider", "radius": 0.5, "isTrigger": true}],
        "children": [{"name": "Quad", "components": [{"type": "MeshRenderer", "texture": "none"}]}, {"name": "Shadow"},
                     {"name": "ConnectTrigger", "components": [{"type": "SphereCollider", "radius": 0.6, "isTrigger": true}]},
                     {"name": "Special", "active": false, "components": [{"type": "Animator"}],
                      "children": [{"name": "ItemIcon", "components": [{"type": "SpriteRenderer"}]}]},
                     {"name": "Snow", "active": false}, {"name": "qingting", "active": false},
                     {"name": "shitou", "active": false}, {"name": "tengman", "active": false},
                     {"name": "wenhao", "active": false, "components": [{"type": "Animator"}]},
                     {"name": "yanjiang", "active": false}, {"name": "thunder", "active": false},
                     {"name": "Buff", "children": [{"name": "Anim", "components": [{"type": "SpriteRenderer"}]}]}]})");
    // There is no scale here, so the radii are full size: 0.25 and 0.3 match the chain ball's 0.5
    // and 0.6 at its scale of 0.5.
    WriteRes("templates/ShootBall.json", R"({"name": "ShootBall", "tag": "Ball",
        "components": [{"type": "ShootBall"}, {"type": "SphereCollider", "radius": 0.25, "isTrigger": true},
                       {"type": "AutoRecycle", "time": 2, "autoType": 0}],
        "children": [{"name": "Quad"}, {"name": "Shadow"},
                     {"name": "ConnectTrigger", "components": [{"type": "SphereCollider", "radius": 0.3, "isTrigger": true}]},
                     {"name": "Special", "children": [{"name": "ItemIcon"}]}, {"name": "Snow"}, {"name": "Trail", "active": false},
                     {"name": "lightball", "active": false}, {"name": "lightning_qiu", "active": false},
                     {"name": "Buff", "children": [{"name": "Anim"}]}]})");
    WriteRes("templates/ScoreText.json", R"({"name": "ScoreText", "components": [{"type": "ScoreText"}],
        "children": [{"name": "Score"}]})");
    // These objects need only exist under their names, so each template holds a name and no
    // components.
    for (const char* fx :
         {"qiusui_red", "qiusui_green", "qiusui_yellow", "qiusui_violet", "qiusui_blue", "light_bomb",
          "yan_hua", "vines_bomb", "rongyan_bomb", "skill_wind", "skill_lightning", "skill_yunshi",
          "yun_shi_bomb", "Start", "End", "Shoot", "BezierPoint"})
        WriteRes(std::string("templates/") + fx + ".json", std::string(R"({"name": ")") + fx + R"("})");
}

void LevelFixture::TearDown() {
    mc::test::ClearEngine(kParts);
    mc::test::ClearLevel();
    mc::test::RemoveFolder(dir);
}

// Creates missing parent folders and replaces an existing file, which lets a test rewrite the same
// level in a loop. The stream is a temporary, so the text is on disk when the call returns.
void LevelFixture::WriteRes(const std::string& relPath, const std::string& text) {
    fs::path p = dir / "res" / relPath;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

void LevelFixture::InitResources() {
    mc::Resources::Init((dir / "res").string());
}

// The extra text goes in last and must begin with a comma. It may repeat a key written earlier,
// such as specialBalls, completeType or ballNum; the tests count on the later value winning, so
// keep it at the end.
void LevelFixture::WriteLevel(int level, const std::string& ballColor, int colorNum, const std::string& speed,
                              const std::string& extra) {
    // ballNum follows the fixed queue's length; with an empty ballColor it is 10, unless extra
    // sets another.
    std::string text = R"({"level": )" + std::to_string(level) + R"(, "ballNum": )" +
                       std::to_string(ballColor.empty() ? 10 : ballColor.size()) +
                       R"(, "completeType": 3, "time": "", "collectNums": "",
        "shootPos": {"x": "0", "y": "-3", "z": "0"}, "levelScore": {"one": "100", "two": "200", "three": "300"},
        "ballColor": ")" +
                       ballColor + R"(", "specialBalls": [], "colorNum": )" + std::to_string(colorNum) +
                       R"(, "ballContinueNums": [], "ballSpeed": ")" + speed + "\"" + extra + "}";
    WriteRes("levels/LevelData" + std::to_string(level) + ".txt", text);
}

void LevelFixture::MakeChainScene(const std::vector<mc::Vec3>& pts, float spacing) {
    // Level 1 is the current level set below, so its file has to exist; one the test wrote itself
    // is kept.
    if (!fs::exists(dir / "res/levels/LevelData1.txt")) WriteLevel(1, "1234");
    InitResources();
    RootCalls::SetCurrentLevel(1);
    mc::Node* pn = mc::World::Get().CreateNode("PathController");
    pn->SetActive(false);  // fields first, then the creation step
    path = pn->AddComponent<BezierPathController>();
    path->runOnStart = false;
    path->drawMode = true;
    pn->SetActive(true);
    path->UsePathPoints(pts);
    path->game_State = Game_State::Running;
    mc::Node* bg = mc::World::Get().CreateNode("Background");
    mc::Node* gn = mc::World::Get().CreateNode("BallGen", bg);
    gen = gn->AddComponent<BallGen>();
    gen->bezierPathController = path;
    gen->ball_Distance = spacing;
    D = spacing;
    gm = mc::World::Get().CreateNode("GameManager")->AddComponent<GameManager>();
    gm->gameState = GameState::Running;
    GameObjectGen::Instance();
}

// Turns a distance along the path into a position and the index of the next path point, and gives
// the ball both. The ball goes to the end of the list, and lists run front to rear, so callers add
// the foremost ball first.
BallBase* LevelFixture::AddBall(BallList& list, int id, float pathLength, BallSpecialType kind) {
    mc::Node* n = GameObjectGen::Instance()->CreateGameObjectRepeat("Ball", gen->node());
    BallBase* b = n->GetComponent<BallBase>();
    auto place = path->ComputePosForMoveInPathForward(path->pathPoints[0], pathLength, path->pathPoints[1]);
    // At or before the start the computed place is replaced by the first point, with point 1 as
    // the next one.
    if (pathLength <= 0) place = {1, path->pathPoints[0]};
    n->SetPosition(place.position);
    path->SetNextPoint(b, place.nextIndex);
    b->SetMat("", path, id);
    b->SetBallSpecial_Type(kind);
    list.emplace_back(b);
    return b;
}

// Ids are given front first and each ball stands one spacing D behind the last: four ids from 8
// with D = 0.5 land at 8, 7.5, 7 and 6.5.
void LevelFixture::FillList(BallList& list, const std::vector<int>& ids, float frontLength) {
    float l = frontLength;
    for (int id : ids) {
        AddBall(list, id, l);
        l -= D;
    }
}

// The path and the caller share the group, so a test can still inspect it after its balls have
// joined another list.
std::shared_ptr<BallList> LevelFixture::AddGroup(const std::vector<int>& ids, float frontLength) {
    auto g = std::make_shared<BallList>();
    FillList(*g, ids, frontLength);
    path->forwardBalls.push_back(g);
    return g;
}

// The shot is set down at the position, not fired; tests hand it to InsertBall themselves.
ShootBall* LevelFixture::MakeShot(int id, mc::Vec3 position) {
    mc::Node* n = GameObjectGen::Instance()->CreateGameObjectRepeat("ShootBall", gen->node());
    auto* s = n->GetComponent<ShootBall>();
    n->SetPosition(position);
    s->SetMat("", path, id);
    s->isTrigger = true;
    s->isShoot = false;
    return s;
}

// For lengths above zero this is the point where AddBall would put a ball.
mc::Vec3 LevelFixture::At(float pathLength) const {
    return path->ComputePosForMoveInPathForward(path->pathPoints[0], pathLength, path->pathPoints[1])
        .position;
}

void LevelFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) mc::World::Get().Step(mc::test::kTestStep);
}

// Rounds to the nearest whole frame at 120 a second: 0.12 s is 14.4 frames and runs 14.
void LevelFixture::Seconds(float s) {
    Frames(static_cast<int>(s * 120.0f + 0.5f));
}

float LevelFixture::Len(const BallBase* b) const {
    return path->GetLenInPath(b);
}

// An empty entry is listed as 0, so the result keeps the list's length and order.
std::vector<int> LevelFixture::Ids(const BallList& list) const {
    std::vector<int> out;
    for (auto& b : list) out.push_back(b ? b->ballId : 0);
    return out;
}
