#include "app/App.h"
#include "app/DemoDirector.h"
#include "engine/ComponentRegistry.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/Audio.h"
#include "engine/DateTime.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MotionComponents.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/RenderComponents.h"
#include "engine/RenderSystem.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "editor/PathEditor.h"
#if MC_HAVE_IMGUI
#include "app/EditorPanel.h"
#endif
#include "frame/GameRoot.h"
#include "game/GameComponents.h"
#include "game/GameHooks.h"

namespace fs = std::filesystem;

namespace {
// The logical screen: portrait reference resolution of the game.
constexpr int kScreenW = 640;
constexpr int kScreenH = 1136;
constexpr float kFixedStep = 1.0f / 120.0f;

std::string ExeDir() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : p.parent_path().string();
}
}  // namespace

bool App::Fail(const std::string& reason) {
    if (failure_.empty()) failure_ = reason;
    mc::Log::Error(reason);
    mc::World::Get().RequestQuit();
    return false;
}

bool App::InitContent() {
    std::string res = opt_.resDir;
    if (res.empty())
        if (const char* env = std::getenv("MC_RES_DIR")) res = env;
    if (res.empty()) res = ExeDir() + "/res";
    std::error_code ec;
    if (!fs::is_directory(res, ec)) return Fail("resource folder not found: " + res + " (build the game first)");
    for (auto& o : opt_.overlays)
        if (!fs::is_directory(o, ec)) return Fail("--content-overlay: no such folder: " + o);
    mc::Device::SetDataPath(res);
    mc::Resources::Init(res, opt_.overlays);
    return true;
}

bool App::Init() {
    if (!opt_.lang.empty()) mc::Device::SetLanguageCode(opt_.lang);
    if (!opt_.dataDir.empty()) mc::Device::SetPersistentDataPath(opt_.dataDir);
    if (!opt_.now.empty()) {
        mc::DateTime t;
        if (!mc::DateTime::Parse(opt_.now, t)) return Fail("--now: not a time: " + opt_.now + " (use YYYY-MM-DDTHH:MM:SS)");
        mc::Device::SetNow(t);
    }
    const uint32_t seed =
        opt_.seedSet ? opt_.seed : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    mc::Random::Seed(seed);
    if (!InitContent()) return false;

    mc::RegisterRenderComponents();
    mc::RegisterMotionComponents();
    RegisterGameComponents();
    mc::ComponentRegistry::Register<DemoDirector>("DemoDirector");
    mc::InstallMotionSystems();
    mc::Device::SetScreenSize(kScreenW, kScreenH);

    auto& render = mc::RenderSystem::Get();
    if (opt_.headless) {
        mc::Time::fixedStepMode = true;
        mc::Time::fixedStep = kFixedStep;
        bool needPixels = !opt_.screenshot.empty();
        for (auto& c : script_.Commands()) needPixels |= c.name == "screenshot";
        if (needPixels) {
            if (!render.InitOffscreen(kScreenW, kScreenH)) return Fail("cannot create the offscreen renderer");
            render.drawEveryFrame = false;  // a screenshot draws its own frame
            rendering_ = true;
        }
    } else {
        if (!render.InitWindow("Marble Chain", kScreenW, kScreenH)) return Fail("cannot open the game window");
        rendering_ = true;
    }
    mc::InstallRenderSystems();
    if (!rendering_) mc::World::Get().SetFrameStep(mc::FramePhase::Render, nullptr);
    mc::Audio::Init(opt_.headless);

    mc::World::Get().SetSceneLoader([](const std::string& name) { return mc::Templates::LoadScene(name); });
    InstallGameServices(opt_.adFail, opt_.noAd);
    if (opt_.autoplay) GameHooks::InstallAutoplay(opt_.autoplaySkill, seed);
    if (opt_.headless) GameHooks::InstallRunStats();
    if (opt_.headless) {
        // An editor run ends with its script: a play-test inside it returns to the editor instead.
        if (opt_.edit <= 0) finished = [] { return GameHooks::LevelFinished(); };
        // A level that cannot be built ends a headless run with its reason (a player goes back to the hall).
        GameHooks::OnLevelFailed([this](const std::string& why) { Fail(why); });
    }
    return true;
}

void App::RegisterScriptCommands() {
    auto point = [](const ScriptPlayer::Command& c, mc::Vec2& p, std::string& error) {
        if (c.args.size() != 2) return error = "needs X Y", false;
        char* e1 = nullptr;
        char* e2 = nullptr;
        p.x = std::strtof(c.args[0].c_str(), &e1);
        p.y = std::strtof(c.args[1].c_str(), &e2);
        if (*e1 || *e2) return error = "X Y must be numbers", false;
        // Script coordinates are reference-screen pixels; the logical screen is the reference screen.
        return true;
    };
    using T = mc::PointerEvent::Type;
    for (auto [name, type] : {std::pair{"down", T::Down}, std::pair{"move", T::Move}, std::pair{"up", T::Up}}) {
        T t = type;
        script_.On(name, [point, t](const ScriptPlayer::Command& c, std::string& error) {
            mc::Vec2 p;
            if (!point(c, p, error)) return false;
            mc::Input::Push({t, p});
            return true;
        });
    }
    // A tap is a real press and release: it reaches buttons, and on a level the HUD aims and fires.
    script_.On("tap", [point](const ScriptPlayer::Command& c, std::string& error) {
        mc::Vec2 p;
        if (!point(c, p, error)) return false;
        mc::Input::Push({mc::PointerEvent::Type::Down, p});
        mc::Input::Push({mc::PointerEvent::Type::Up, p});
        return true;
    });
    // Names what a tap at a point would hit, top first (for writing scripts).
    script_.On("probe", [point](const ScriptPlayer::Command& c, std::string& error) {
        mc::Vec2 p;
        if (!point(c, p, error)) return false;
        std::vector<mc::RaycastResult> hits;
        mc::EventSystem::Get().RaycastAll(p, hits);
        std::string line = "probe " + c.args[0] + " " + c.args[1] + ":";
        for (auto& h : hits) {
            std::string path;
            for (mc::Node* n = h.node; n; n = n->Parent()) path = "/" + n->name + path;
            line += " " + path;
        }
        std::printf("%s\n", hits.empty() ? (line + " nothing").c_str() : line.c_str());
        return true;
    });
    script_.On("screenshot", [this](const ScriptPlayer::Command& c, std::string& error) {
        if (c.args.size() != 1) return error = "needs a file", false;
        pendingShots_.push_back(c.args[0]);
        return true;
    });
    script_.On("quit", [](const ScriptPlayer::Command&, std::string&) {
        mc::World::Get().RequestQuit();
        return true;
    });
    for (const std::string& name : GameHooks::CommandNames())
        script_.On(name, [](const ScriptPlayer::Command& c, std::string& error) {
            return GameHooks::RunCommand(c.name, c.args, error);
        });
    // The path editor's operations, in world units: "edit move 4 1.2 -0.5", "edit save", ...
    script_.On("edit", [](const ScriptPlayer::Command& c, std::string& error) {
        return PathEditor::RunCommand(c.args, error);
    });
    script_.On("key", [](const ScriptPlayer::Command& c, std::string& error) {
        if (c.args.size() != 1) return error = "needs a key name", false;
        mc::Input::PushKey(c.args[0]);
        return true;
    });
    script_.On("scene", [](const ScriptPlayer::Command& c, std::string& error) {
        if (c.args.size() != 1) return error = "needs a scene name", false;
        mc::World::Get().LoadScene(c.args[0]);
        return true;
    });
}

void App::TakePendingShots() {
    for (auto& file : pendingShots_)
        if (!mc::RenderSystem::Get().SaveScreenshot(file)) Fail("cannot write screenshot " + file);
    pendingShots_.clear();
}

void App::RunWindow() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    const auto frameBudget = std::chrono::microseconds(1000000 / std::max(1, mc::Time::targetFrameRate));
    while (!mc::World::Get().QuitRequested()) {
        auto frameStart = clock::now();
        mc::Platform::PumpEvents();
        float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        mc::World::Get().Step(std::min(dt, 0.1f));  // a stall is not a jump in game time
        mc::RenderSystem::Get().Present();
        auto spent = clock::now() - frameStart;
        if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
    }
}

bool App::RunHeadless() {
    long long frame = 0;
    std::string error;
    while (!mc::World::Get().QuitRequested()) {
        if (opt_.frames >= 0 && frame >= opt_.frames) break;
        if (!script_.RunFrame(frame, error)) return Fail(error);
        mc::World::Get().Step(kFixedStep);
        ++frame;
        if (!pendingShots_.empty()) TakePendingShots();
        if (finished && finished()) break;
        // Without a frame limit and outside a level, the script's last command ends the run.
        if (opt_.frames < 0 && opt_.level <= 0 && !opt_.autoplay && frame > script_.LastFrame() + 1) break;
    }
    framesRun_ = frame;
    return failure_.empty();
}

bool App::StartLevelDirectly(const std::string& firstScene) {
    // The title scene makes the game root and the managers; once the save record is in, the level
    // replaces it, as if the player had chosen it on the map.
    if (!mc::Resources::Find(mc::ResourceKind::Scene, firstScene, true)) return Fail("no scene named " + firstScene);
    mc::World::Get().LoadScene(firstScene);
    mc::World::Get().FlushSceneLoad();
    for (int i = 0; i < 30; ++i) {
        GameRoot* root = GameRoot::Existing();
        if (root && root->dataReady) {
            if (opt_.level != 9999 && (opt_.level < 1 || opt_.level > 100)) return Fail("--level must be 1 to 100 or 9999");
            if (!mc::Resources::Find(mc::ResourceKind::Text, "LevelData" + std::to_string(opt_.level), true))
                return Fail("level " + std::to_string(opt_.level) + " has no LevelData" + std::to_string(opt_.level) + " file");
            root->LocalData().currentLevel = opt_.level;
            mc::World::Get().LoadScene("Game");
            mc::World::Get().FlushSceneLoad();
            return true;
        }
        mc::World::Get().Step(opt_.headless ? kFixedStep : 1.0f / 120.0f);
    }
    return Fail("the game root did not come up in the " + firstScene + " scene");
}

std::string App::ContentDir() const {
    if (!opt_.contentDir.empty()) return opt_.contentDir;
    if (const char* env = std::getenv("MC_CONTENT_DIR")) return env;
#ifdef MC_CONTENT_DIR
    return MC_CONTENT_DIR;
#else
    return "";
#endif
}

bool App::StartEditor(const std::string& firstScene) {
    const std::string content = ContentDir();
    std::error_code ec;
    if (content.empty() || !fs::is_directory(content, ec))
        return Fail("the content folder to save into is missing: '" + content + "' (use --content-dir)");
    std::string note;
    if (!PathEditor::Configure(opt_.edit, content + "/levels", mc::Resources::ResDir() + "/levels", note))
        return Fail(note);
    mc::Log::Info("editor: " + note);
#if MC_HAVE_IMGUI
    // The side panel draws wherever there is a target: in the window, or in a headless screenshot.
    auto& render = mc::RenderSystem::Get();
    if (render.HasTarget() && !EditorPanel::Install(render.Window(), render.Renderer()))
        mc::Log::Warning("editor: the LevelEditor panel could not start; the editor works without it");
#endif
    // The title scene brings up the game root, which a play-test needs; then the editor replaces it.
    if (!mc::Resources::Find(mc::ResourceKind::Scene, firstScene, true)) return Fail("no scene named " + firstScene);
    mc::World::Get().LoadScene(firstScene);
    mc::World::Get().FlushSceneLoad();
    for (int i = 0; i < 30; ++i) {
        GameRoot* root = GameRoot::Existing();
        if (root && root->dataReady) {
            mc::World::Get().LoadScene("PathEditor");
            mc::World::Get().FlushSceneLoad();
            return true;
        }
        mc::World::Get().Step(kFixedStep);
    }
    return Fail("the game root did not come up in the " + firstScene + " scene");
}

void App::Shutdown() {
    auto& w = mc::World::Get();
    if (!opt_.dumpState.empty() && !GameHooks::WriteState(opt_.dumpState)) Fail("cannot write the state dump " + opt_.dumpState);
    w.SendApplicationQuit();
    if (!opt_.screenshot.empty() && rendering_ && failure_.empty())
        if (!mc::RenderSystem::Get().SaveScreenshot(opt_.screenshot)) Fail("cannot write screenshot " + opt_.screenshot);
    w.Reset();
#if MC_HAVE_IMGUI
    EditorPanel::Shutdown();
#endif
    mc::Audio::Shutdown();
    mc::RenderSystem::Get().Shutdown();
}

int App::Run() {
    RegisterScriptCommands();
    if (!opt_.script.empty()) {
        std::string error;
        if (!script_.Load(opt_.script, error)) {
            std::fprintf(stderr, "marblechain: %s\n", error.c_str());
            return 2;
        }
    }
    if (!Init()) {
        std::fprintf(stderr, "marblechain: %s\n", failure_.c_str());
        return 1;
    }
    std::string first = opt_.scene;
    if (first.empty()) first = mc::Resources::Find(mc::ResourceKind::Scene, "Title", true) ? "Title" : "Demo";
    if (opt_.edit > 0 && !StartEditor(first)) {
        Shutdown();
        std::fprintf(stderr, "marblechain: %s\n", failure_.c_str());
        return 1;
    }
    if (opt_.edit <= 0 && opt_.level > 0 && !StartLevelDirectly(first)) {
        Shutdown();
        std::fprintf(stderr, "marblechain: %s\n", failure_.c_str());
        return 1;
    }
    if (!mc::Resources::Find(mc::ResourceKind::Scene, first, true)) {
        Fail("no scene named " + first);
    } else {
        if (opt_.level <= 0 && opt_.edit <= 0) {
            mc::World::Get().LoadScene(first);
            mc::World::Get().FlushSceneLoad();
        }
        if (opt_.headless) RunHeadless();
        else RunWindow();
    }
    Shutdown();
    if (!failure_.empty()) {
        std::fprintf(stderr, "marblechain: %s\n", failure_.c_str());
        return 1;
    }
    return 0;
}
