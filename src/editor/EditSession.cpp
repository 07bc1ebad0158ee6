#include "editor/EditSession.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "editor/PlayTestWatch.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "frame/FileTool.h"
#include "frame/GameRoot.h"
#include "frame/LevelFiles.h"
#if MC_HAVE_IMGUI
#include "editor/EditorPanel.h"
#endif

using mc::Vec2;

namespace {

bool Number(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && *end == 0;
}

bool Point(const std::vector<std::string>& a, size_t from, Vec2& p, std::string& error) {
    if (a.size() != from + 2 || !Number(a[from], p.x) || !Number(a[from + 1], p.y))
        return error = a[0] + " needs X Y (world units)", false;
    return true;
}

bool Index(const std::vector<std::string>& a, int& i, std::string& error) {
    if (a.size() < 2) return error = a[0] + " needs a point index", false;
    char* end = nullptr;
    long v = std::strtol(a[1].c_str(), &end, 10);
    if (*end || a[1].empty() || v < 0 || v > 100000)
        return error = a[0] + ": not a point index: " + a[1], false;
    i = static_cast<int>(v);
    return true;
}

}  // namespace

EditSession::EditSession() = default;
EditSession::~EditSession() = default;

EditSession* EditSession::Existing() {
    for (mc::Node* r : mc::World::Get().Roots())
        if (auto* s = r->GetComponent<EditSession>()) return s;
    return nullptr;
}

EditSession* EditSession::Open(int level, const std::string& contentLevels, const std::string& builtLevels,
                               std::string& note) {
    EditSession* s = Existing();
    if (!s) {
        LevelEditDoc doc;
        if (!doc.Open(level, contentLevels, builtLevels, note)) return nullptr;
        mc::Node* n = mc::World::Get().CreateNode("EditSession");
        mc::World::Get().DontDestroyOnLoad(n);
        s = n->AddComponent<EditSession>();
        s->doc_ = std::move(doc);
        s->builtLevels_ = builtLevels;
        s->selected_ = -2;
        ++s->stamp_;
        return s;
    }
    s->builtLevels_ = builtLevels;
    return s->OpenLevel(level, contentLevels, note) ? s : nullptr;
}

bool EditSession::OpenLevel(int level, const std::string& contentLevels, std::string& note) {
    if (!doc_.Open(level, contentLevels, builtLevels_, note)) return false;
    selected_ = -2;
    ++stamp_;
    return true;
}

void EditSession::Select(int handle) {
    selected_ = handle;
}

bool EditSession::InstallPanel(SDL_Window* window, SDL_Renderer* renderer) {
#if MC_HAVE_IMGUI
    if (!panel_) panel_ = std::make_unique<EditorPanel>(*this);
    if (panel_->Install(window, renderer)) return true;
    panel_.reset();
    return false;
#else
    (void)window;
    (void)renderer;
    return true;
#endif
}

void EditSession::OnDestroy() {
#if MC_HAVE_IMGUI
    panel_.reset();
#endif
}

bool EditSession::RunCommand(const std::vector<std::string>& a, std::string& error) {
    if (a.empty()) return error = "edit needs an operation", false;
    LevelEditDoc& d = doc_;
    const std::string& op = a[0];
    Vec2 p;
    int i = 0;
    bool ok = false;
    if (op == "move") {
        if (!Index(a, i, error)) return false;
        std::vector<std::string> rest(a.begin() + 1, a.end());
        rest[0] = "move";
        ok = Point(rest, 1, p, error) && d.Move(i, p, error);
        if (ok) selected_ = i;
    } else if (op == "insert") {
        ok = Point(a, 1, p, error) && d.Insert(p, error, &i);
        if (ok) selected_ = i;
    } else if (op == "delete") {
        ok = Index(a, i, error) && d.Delete(i, error);
        selected_ = -2;
    } else if (op == "undo" || op == "redo") {
        ok = op == "undo" ? d.Undo() : d.Redo();
        if (!ok) error = "nothing to " + op;
    } else if (op == "save") {
        ok = d.Save(error);
        if (ok) mc::Log::Info("editor: saved level " + std::to_string(d.Level()) + " into " + d.SaveFolder());
    } else if (op == "start" || op == "end" || op == "shooter") {
        ok = Point(a, 1, p, error) && (op == "start" ? d.MoveStart(p, error)
                                       : op == "end" ? d.MoveEnd(p, error)
                                                     : d.MoveShooter(p, error));
    } else if (op == "set") {
        if (a.size() < 2 || a.size() > 3) return error = "set needs FIELD [VALUE]", false;
        ok = d.SetField(a[1], a.size() == 3 ? a[2] : "", error);
    } else if (op == "select") {
        ok = Index(a, i, error);
        if (ok && i > d.LastIndex()) ok = false, error = "no point " + a[1];
        if (ok) selected_ = i;
    } else if (op == "check") {
        PathRules::Report r = d.Check();
        std::printf("check level %d: %s\n", d.Level(), r.Ok() ? "ok" : "problems");
        for (const std::string& t : r.problems) std::printf("  %s\n", t.c_str());
        for (const std::string& t : r.shooterProblems) std::printf("  %s\n", t.c_str());
        for (const PathRules::Mark& m : r.marks)
            std::printf("  mark %s %.2f %.2f\n", m.rule.c_str(), m.at.x, m.at.y);
        std::fflush(stdout);
        ok = true;
    } else if (op == "playtest") {
        ok = PlayTest(a.size() > 1 && a[1] == "bot", error);
    } else if (op == "open") {
        // Another level; the edit left behind stays in its autosave until saved.
        if (!Index(a, i, error) || i < 1) return error = "open needs a level number", false;
        std::string note;
        ok = OpenLevel(i, d.SaveFolder(), note);
        if (!ok)
            error = note;
        else
            mc::Log::Info("editor: " + note);
    } else if (op == "back") {
        BackToEditor();
        ok = true;
    } else {
        error = "edit: unknown operation " + op +
                " (move, insert, delete, undo, redo, save, start, end, shooter, set, select, check, open, "
                "playtest, back)";
    }
    ++stamp_;
    return ok;
}

bool EditSession::PlayTest(bool bot, std::string& error) {
    GameRoot* root = GameRoot::Existing();
    if (!root || !root->dataReady) return error = "the game root is not up", false;
    // The play-test reads the edit itself, saved or not, from files of its own; the level files of
    // the build stay as they are.
    const std::string folder = mc::Device::PersistentDataPath() + "/playtest";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const LevelEditDoc& d = doc_;
    const std::string dataFile = LevelEditDoc::DataFile(folder, d.Level());
    const std::string pathFile = LevelEditDoc::PathFile(folder, d.Level());
    for (auto& [file, text] : {std::pair{dataFile, d.DataText()}, std::pair{pathFile, d.PathText()}}) {
        std::vector<uint8_t> bytes(text.begin(), text.end());
        if (!FileTool::WriteFileAtomic(file, bytes, error)) return false;
    }
    mc::Resources::Redirect(mc::ResourceKind::Text, LevelFiles::DataName(d.Level()), dataFile);
    mc::Resources::Redirect(mc::ResourceKind::Text, LevelFiles::PathName(d.Level()), pathFile);
    root->LocalData().currentLevel = d.Level();
    PlayTestWatch::Install(*this, bot);
    playTesting_ = true;
    mc::Log::Info("editor: play-testing level " + std::to_string(d.Level()) + (bot ? " with the bot" : ""));
    mc::World::Get().LoadScene("Game");
    return true;
}

void EditSession::BackToEditor() {
    if (!playTesting_) return;
    playTesting_ = false;
    PlayTestWatch::Remove();
    mc::Log::Info("editor: back from the play-test of level " + std::to_string(doc_.Level()));
    mc::World::Get().LoadScene("PathEditor");
}
