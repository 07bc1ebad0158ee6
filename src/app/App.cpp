#include "app/App.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/DemoDirector.h"
#include "app/DesktopWindow.h"
#include "editor/EditSession.h"
#include "engine/Audio.h"
#include "engine/ComponentRegistry.h"
#include "engine/DateTime.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/FramePacer.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MotionComponents.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/ReferenceScreen.h"
#include "engine/RenderComponents.h"
#include "engine/RenderSystem.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/FileTool.h"
#include "frame/GameRoot.h"
#include "frame/LevelFiles.h"
#include "game/GameComponents.h"
#include "game/GameHooks.h"

namespace fs = std::filesystem;

namespace {
// The logical screen is the reference screen.
constexpr int kScreenW = mc::kReferenceScreenWidth;
constexpr int kScreenH = mc::kReferenceScreenHeight;
constexpr float kFixedStep = 1.0f / 120.0f;

volatile std::sig_atomic_t quitSignal = 0;
void OnQuitSignal(int sig) {
    quitSignal = sig;
}

int journalFd = -1;

// FNV-1a, 64 bits: enough to tell one save's bytes from another's.
uint64_t Digest(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

void JournalStep(const char* step, const std::string& path, const std::vector<uint8_t>* bytes) {
    char line[512];
    std::string name = fs::path(path).filename().string();
    int n = bytes ? std::snprintf(line, sizeof line, "%s %s %016llx\n", step, name.c_str(),
                                  static_cast<unsigned long long>(Digest(*bytes)))
                  : std::snprintf(line, sizeof line, "%s %s -\n", step, name.c_str());
    // One write per line, so that a process killed at any moment leaves whole lines.
    if (n > 0 && journalFd >= 0) {
        ssize_t w;
        do w = ::write(journalFd, line, static_cast<size_t>(std::min<int>(n, sizeof line - 1)));
        while (w < 0 && errno == EINTR);
    }
}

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
    std::error_code ec;
    if (res.empty()) {
        // Beside the executable in a build tree; in <prefix>/share/marblechain/res when installed.
        res = ExeDir() + "/res";
        const std::string installed = ExeDir() + "/../share/marblechain/res";
        if (!fs::is_directory(res, ec) && fs::is_directory(installed, ec)) {
            fs::path clean = fs::weakly_canonical(installed, ec);
            res = ec ? installed : clean.string();
        }
    }
    if (!fs::is_directory(res, ec))
        return Fail("resource folder not found: " + res + " (build the game first)");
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
        if (!mc::DateTime::Parse(opt_.now, t))
            return Fail("--now: not a time: " + opt_.now + " (use YYYY-MM-DDTHH:MM:SS)");
        mc::Device::SetNow(t);
    }
    const uint32_t seed =
        opt_.seedSet ? opt_.seed
                     : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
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
            if (!render.InitOffscreen(kScreenW, kScreenH))
                return Fail("cannot create the offscreen renderer");
            render.drawEveryFrame = false;  // a screenshot draws its own frame
            rendering_ = true;
        }
    } else {
        if (!render.InitWindow("Marble Chain", kScreenW, kScreenH))
            return Fail("cannot open the game window");
        rendering_ = true;
        DesktopWindow::Restore(render.Window());
        // A recording and its replay step the game alike, whatever the window's real frame times.
        if (!opt_.record.empty() || replaying_) {
            mc::Time::fixedStepMode = true;
            mc::Time::fixedStep = kFixedStep;
        }
        mc::Platform::acceptInput = !replaying_;
    }
    mc::InstallRenderSystems();
    if (!rendering_) mc::World::Get().SetFrameStep(mc::FramePhase::Render, nullptr);
    mc::Audio::Init(opt_.headless);

    mc::World::Get().SetSceneLoader([](const std::string& name) { return mc::Templates::LoadScene(name); });
    InstallGameServices(opt_.adFail, opt_.noAd);
    if (opt_.autoplay) GameHooks::InstallAutoplay(opt_.autoplaySkill, seed);
    // Run figures go into the state dump; a replay in a window must dump what the headless run did.
    if (opt_.headless || !opt_.dumpState.empty()) GameHooks::InstallRunStats();
    if (opt_.headless) {
        // An editor run ends with its script: a play-test inside it returns to the editor instead.
        if (opt_.edit <= 0) finished = [] { return GameHooks::LevelFinished(); };
        // A level that cannot be built ends a headless run with its reason (a player goes back to the hall).
        GameHooks::OnLevelFailed([this](const std::string& why) { Fail(why); });
    }
    return true;
}

namespace {
// A script's X Y: reference-screen pixels, which the logical screen is.
bool ScriptPoint(const ScriptPlayer::Command& c, mc::Vec2& p, std::string& error) {
    if (c.args.size() != 2) return error = "needs X Y", false;
    char* e1 = nullptr;
    char* e2 = nullptr;
    p.x = std::strtof(c.args[0].c_str(), &e1);
    p.y = std::strtof(c.args[1].c_str(), &e2);
    if (*e1 || *e2) return error = "X Y must be numbers", false;
    return true;
}
}  // namespace

void App::RegisterScriptCommands() {
    RegisterInputCommands();
    RegisterRunCommands();
    RegisterLevelCommands();
}

void App::RegisterInputCommands() {
    using T = mc::PointerEvent::Type;
    for (auto [name, type] :
         {std::pair{"down", T::Down}, std::pair{"move", T::Move}, std::pair{"up", T::Up}}) {
        T t = type;
        script_.On(name, [t](const ScriptPlayer::Command& c, std::string& error) {
            mc::Vec2 p;
            if (!ScriptPoint(c, p, error)) return false;
            mc::Input::Push({t, p});
            return true;
        });
    }
    // A tap is a real press and release: it reaches buttons, and on a level the HUD aims and fires.
    script_.On("tap", [](const ScriptPlayer::Command& c, std::string& error) {
        mc::Vec2 p;
        if (!ScriptPoint(c, p, error)) return false;
        mc::Input::Push({mc::PointerEvent::Type::Down, p});
        mc::Input::Push({mc::PointerEvent::Type::Up, p});
        return true;
    });
    // Names what a tap at a point would hit, top first (for writing scripts).
    script_.On("probe", [](const ScriptPlayer::Command& c, std::string& error) {
        mc::Vec2 p;
        if (!ScriptPoint(c, p, error)) return false;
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
    script_.On("key", [](const ScriptPlayer::Command& c, std::string& error) {
        if (c.args.size() != 1) return error = "needs a key name", false;
        // As from the keyboard: by name for authoring tools, and Escape is also the back key.
        mc::Input::PushKeyName(c.args[0]);
        if (c.args[0] == "Escape") mc::Input::PushKey(mc::Key::Back);
        return true;
    });
}

void App::RegisterRunCommands() {
    script_.On("screenshot", [this](const ScriptPlayer::Command& c, std::string& error) {
        if (c.args.size() != 1) return error = "needs a file", false;
        pendingShots_.push_back(c.args[0]);
        return true;
    });
    // The platform's notices that make the game save: the app sent to the background and back, the
    // window losing and regaining focus.
    for (const char* name : {"apppause", "appfocus"}) {
        std::string which = name;
        script_.On(name, [which](const ScriptPlayer::Command& c, std::string& error) {
            if (c.args.size() != 1 || (c.args[0] != "0" && c.args[0] != "1"))
                return error = "needs 0 or 1", false;
            bool on = c.args[0] == "1";
            if (which == "apppause")
                mc::World::Get().SendApplicationPause(on);
            else
                mc::World::Get().SendApplicationFocus(on);
            return true;
        });
    }
    script_.On("quit", [](const ScriptPlayer::Command&, std::string&) {
        mc::World::Get().RequestQuit();
        return true;
    });
    script_.On("scene", [](const ScriptPlayer::Command& c, std::string& error) {
        if (c.args.size() != 1) return error = "needs a scene name", false;
        mc::World::Get().LoadScene(c.args[0]);
        return true;
    });
}

void App::RegisterLevelCommands() {
    for (const std::string& name : GameHooks::CommandNames())
        script_.On(name, [this](const ScriptPlayer::Command& c, std::string& error) {
            if (replay_.Recording() && c.name != "dump") replay_.RecordCommand(c.name, c.args);
            return GameHooks::RunCommand(c.name, c.args, error);
        });
    // The path editor's operations, in world units: "edit move 4 1.2 -0.5", "edit save", ...
    script_.On("edit", [](const ScriptPlayer::Command& c, std::string& error) {
        EditSession* session = EditSession::Existing();
        if (!session) return error = "no level is open in the editor (use --edit N)", false;
        return session->RunCommand(c.args, error);
    });
}

void App::InstallSignalHandlers() {
    // Ours, not SDL's: SDL would turn only SIGINT and SIGTERM into a quit, and only with a window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}

void App::CheckSignals() {
    if (!quitSignal || mc::World::Get().QuitRequested()) return;
    const char* name = quitSignal == SIGHUP ? "SIGHUP" : quitSignal == SIGINT ? "SIGINT" : "SIGTERM";
    mc::Log::Info(std::string("quitting on ") + name);
    mc::World::Get().RequestQuit();
}

void App::InstallSaveJournal() {
    if (opt_.saveJournal.empty()) return;
    journalFd = ::open(opt_.saveJournal.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (journalFd < 0) {
        Fail("--save-journal: cannot open " + opt_.saveJournal);
        return;
    }
    FileTool::saveTrace = JournalStep;
}

void App::TakePendingShots() {
    for (auto& file : pendingShots_)
        if (!mc::RenderSystem::Get().SaveScreenshot(file)) Fail("cannot write screenshot " + file);
    pendingShots_.clear();
}

bool App::FeedReplay(long long frame) {
    replay_.SetFrame(frame);
    if (!replaying_) return true;
    std::string error;
    auto run = [](const std::string& name, const std::vector<std::string>& args, std::string& why) {
        return GameHooks::RunCommand(name, args, why);
    };
    if (!replay_.Feed(frame, run, error)) return Fail("replay: " + error);
    return true;
}

void App::RunWindow() {
    using clock = mc::FramePacer::Clock;
    mc::FramePacer pacer;
    auto last = clock::now();
    long long frame = 0;
    while (!mc::World::Get().QuitRequested()) {
        if (replaying_ && frame >= replay_.EndFrame()) break;
        CheckSignals();
        auto frameStart = clock::now();
        if (pacer.BeginFrame(frameStart) && opt_.fps) {
            const auto& r = pacer.LastReport();
            char line[128];
            std::snprintf(line, sizeof line, "fps: %.1f (median frame %.2f ms, slowest %.2f ms, target %d)",
                          r.fps, r.medianMs, r.slowestMs, mc::Time::targetFrameRate);
            mc::Log::Info(line);
        }
        replay_.SetFrame(frame);
        mc::Platform::PumpEvents();
        if (!FeedReplay(frame)) break;
        float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        mc::World::Get().Step(std::min(dt, 0.1f));  // a stall is not a jump in game time
        ++frame;
        framesRun_ = frame;
        if (mc::Input::GetKeyDown(mc::Key::Fullscreen))
            DesktopWindow::ToggleFullscreen(mc::RenderSystem::Get().Window());
        mc::RenderSystem::Get().Present();
        pacer.SetTargetRate(mc::Time::targetFrameRate);
        auto due = pacer.EndFrame(clock::now());
        if (due > clock::now()) std::this_thread::sleep_until(due);
    }
}

bool App::RunHeadless() {
    long long frame = 0;
    std::string error;
    while (!mc::World::Get().QuitRequested()) {
        CheckSignals();
        if (mc::World::Get().QuitRequested()) break;
        if (opt_.frames >= 0 && frame >= opt_.frames) break;
        replay_.SetFrame(frame);
        if (!script_.RunFrame(frame, error)) return Fail(error);
        if (!FeedReplay(frame)) return false;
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

bool App::WaitForRecord(const std::string& firstScene) {
    if (!mc::Resources::Find(mc::ResourceKind::Scene, firstScene, true))
        return Fail("no scene named " + firstScene);
    mc::World::Get().LoadScene(firstScene);
    mc::World::Get().FlushSceneLoad();
    for (int i = 0; i < 30; ++i) {
        GameRoot* root = GameRoot::Existing();
        if (root && root->dataReady) return true;
        mc::World::Get().Step(kFixedStep);
    }
    return Fail("the game root did not come up in the " + firstScene + " scene");
}

bool App::StartLevelDirectly(const std::string& firstScene) {
    // The title scene makes the game root and the managers; once the save record is in, the level
    // replaces it, as if the player had chosen it on the map.
    if (!WaitForRecord(firstScene)) return false;
    if (!mc::Resources::Find(mc::ResourceKind::Text, LevelFiles::DataName(opt_.level), true))
        return Fail("level " + std::to_string(opt_.level) + " has no " + LevelFiles::DataName(opt_.level) +
                    " file");
    GameRoot::Existing()->LocalData().currentLevel = opt_.level;
    mc::World::Get().LoadScene("Game");
    mc::World::Get().FlushSceneLoad();
    return true;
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
    const LevelEditDoc::Sources sources{content + "/levels", mc::Resources::ResDir() + "/levels",
                                        content + "/tracks", content + "/workbook/Levels.xlsx"};
    std::string note;
    if (opt_.discardAutosave && LevelEditDoc::DiscardAutosave(opt_.edit, sources.contentLevels, note))
        mc::Log::Info("editor: " + note);
    EditSession* session = EditSession::Open(opt_.edit, sources, note);
    if (!session)
        return Fail(note + (opt_.discardAutosave ? "" : " (--discard-autosave throws an unsaved edit away)"));
    mc::Log::Info("editor: " + note);
    // The side panel draws wherever there is a target: in the window, or in a headless screenshot.
    auto& render = mc::RenderSystem::Get();
    if (render.HasTarget() && !session->InstallPanel(render.Window(), render.Renderer()))
        mc::Log::Warning("editor: the LevelEditor panel could not start; the editor works without it");
    // The title scene brings up the game root, which a play-test needs; then the editor replaces it.
    if (!WaitForRecord(firstScene)) return false;
    mc::World::Get().LoadScene("PathEditor");
    mc::World::Get().FlushSceneLoad();
    return true;
}

void App::Shutdown() {
    auto& w = mc::World::Get();
    if (!opt_.dumpState.empty() && !GameHooks::WriteState(opt_.dumpState))
        Fail("cannot write the state dump " + opt_.dumpState);
    if (replay_.Recording() && !replay_.FinishRecording(framesRun_))
        Fail("cannot write the recording " + opt_.record);
    if (!opt_.headless && !replaying_) DesktopWindow::Remember(mc::RenderSystem::Get().Window());
    w.SendApplicationQuit();
    if (!opt_.screenshot.empty() && rendering_ && failure_.empty())
        if (!mc::RenderSystem::Get().SaveScreenshot(opt_.screenshot))
            Fail("cannot write screenshot " + opt_.screenshot);
    w.Reset();  // ends the edit session too, and its panel with it
    mc::Audio::Shutdown();
    mc::RenderSystem::Get().Shutdown();
    if (!scratchDir_.empty()) {
        std::error_code ec;
        fs::remove_all(scratchDir_, ec);
        scratchDir_.clear();
    }
}

bool App::PrepareReplay() {
    std::string error;
    if (!replay_.Load(opt_.replay, error)) return Fail(error);
    const Replay::Header& h = replay_.GetHeader();
    opt_.seed = h.seed;
    opt_.seedSet = true;
    opt_.now = h.now;
    opt_.level = h.level;
    if (!h.lang.empty()) opt_.lang = h.lang;
    opt_.autoplay = h.autoplay;
    opt_.autoplaySkill = h.botSkill;
    opt_.noAd = h.noAd;
    opt_.adFail = h.adFail;
    opt_.frames = replay_.EndFrame();
    // The run starts from the save it recorded, in a folder of its own: the player's save is not touched.
    std::string pattern = (fs::temp_directory_path() / "marblechain-replay.XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data())) return Fail("replay: cannot make a scratch folder");
    scratchDir_ = buf.data();
    opt_.dataDir = scratchDir_;
    if (h.hasSave && !FileTool::WriteFileAtomic(scratchDir_ + "/SaveData.txt", h.save, error))
        return Fail("replay: cannot place the recorded save: " + error);
    replaying_ = true;
    return true;
}

bool App::PrepareEditScratch() {
    // An editor run plays its tests on a copy of the player's record in a folder of its own: a
    // play-test moves no progress, counts no quest and spends nothing of the player's.
    const std::string from = opt_.dataDir.empty() ? mc::Device::PersistentDataPath() : opt_.dataDir;
    std::string pattern = (fs::temp_directory_path() / "marblechain-edit.XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data())) return Fail("--edit: cannot make a scratch folder for play-tests");
    scratchDir_ = buf.data();
    std::error_code ec;
    for (const char* name : {"SaveData.txt", "SaveData.txt.bak", "Settings.json"})
        if (fs::is_regular_file(fs::path(from) / name, ec))
            fs::copy_file(fs::path(from) / name, fs::path(scratchDir_) / name, ec);
    opt_.dataDir = scratchDir_;
    return true;
}

bool App::StartRecording() {
    Replay::Header h;
    h.seed = opt_.seed;
    h.now = opt_.now;
    h.level = opt_.level;
    h.lang = opt_.lang;
    h.autoplay = opt_.autoplay;
    h.botSkill = opt_.autoplaySkill;
    h.noAd = opt_.noAd;
    h.adFail = opt_.adFail;
    std::string error;
    // The save the run is about to read; without it a replay would start from other progress.
    const std::string save = mc::Device::PersistentDataPath() + "/SaveData.txt";
    std::error_code ec;
    if (fs::exists(save, ec)) {
        if (!FileTool::ReadFile(save, h.save, error)) return Fail("--record: cannot read the save: " + error);
        h.hasSave = true;
    }
    if (!replay_.StartRecording(opt_.record, h, error)) return Fail(error);
    return true;
}

void App::FixRecordingStart() {
    // A recording fixes what a replay must start from: the seed and the clock.
    if (!opt_.seedSet) {
        opt_.seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        opt_.seedSet = true;
    }
    if (opt_.now.empty()) {
        mc::DateTime t = mc::Device::Now();
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.Year(), t.Month(), t.Day(),
                      t.Hour(), t.Minute(), t.Second());
        opt_.now = buf;
    }
}

bool App::Boot(const std::string& first, bool haveTitle) {
    if (opt_.edit > 0) return StartEditor(first);
    if (opt_.level > 0) return StartLevelDirectly(first);
    // Any other first scene is entered the way a player reaches it: through the title scene, once the
    // game root has read the record (a hall built before that would show a fresh record's counters).
    if (haveTitle && first != "Title" && first != "Demo")
        return mc::Resources::Find(mc::ResourceKind::Scene, first, true) ? WaitForRecord("Title")
                                                                         : Fail("no scene named " + first);
    return true;
}

int App::Run() {
    InstallSignalHandlers();
    RegisterScriptCommands();
    if (!opt_.script.empty()) {
        std::string error;
        if (!script_.Load(opt_.script, error)) {
            std::fprintf(stderr, "marblechain: %s\n", error.c_str());
            return 2;
        }
    }
    if (!opt_.replay.empty() && !PrepareReplay()) {
        std::fprintf(stderr, "marblechain: %s\n", failure_.c_str());
        return 2;
    }
    if (opt_.edit > 0 && !PrepareEditScratch()) {
        std::fprintf(stderr, "marblechain: %s\n", failure_.c_str());
        return 2;
    }
    if (!opt_.record.empty()) FixRecordingStart();
    InstallSaveJournal();
    if (!failure_.empty() || !Init()) {
        std::fprintf(stderr, "marblechain: %s\n", failure_.c_str());
        if (!scratchDir_.empty()) {
            std::error_code ec;
            fs::remove_all(scratchDir_, ec);
        }
        return 1;
    }
    if (!opt_.record.empty() && !StartRecording()) {
        Shutdown();
        std::fprintf(stderr, "marblechain: %s\n", failure_.c_str());
        return 1;
    }
    const bool haveTitle = mc::Resources::Find(mc::ResourceKind::Scene, "Title", true) != nullptr;
    std::string first = opt_.scene;
    if (first.empty()) first = haveTitle ? "Title" : "Demo";
    if (!Boot(first, haveTitle)) {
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
#ifdef __EMSCRIPTEN__
        // The page runs the frames from here on; the app lives on until the page closes.
        if (!opt_.headless && failure_.empty()) return RunBrowser();
#endif
        if (opt_.headless)
            RunHeadless();
        else
            RunWindow();
    }
    Shutdown();
    if (!failure_.empty()) {
        std::fprintf(stderr, "marblechain: %s\n", failure_.c_str());
        return 1;
    }
    return 0;
}
