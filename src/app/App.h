#pragma once
// The executable's shell: sets up the engine and the game from the command line, runs the frame loop
// in a window or headless, plays scripted input, and writes screenshots and state dumps.
#include <functional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Replay.h"
#include "app/ScriptPlayer.h"

class App {
public:
    explicit App(AppOptions options) : opt_(std::move(options)) {}
    // Returns the process exit code.
    int Run();

    // Set by the game layer: true once the run has a result and a headless run may stop.
    std::function<bool()> finished;
    ScriptPlayer& Script() { return script_; }
    const AppOptions& Options() const { return opt_; }
    bool Fail(const std::string& reason);

private:
    bool Init();
    bool InitContent();
    // The headless script's commands: a player's pointer and keys, the run's own (screenshots,
    // platform notices, quitting, scenes), and the level's and the editor's controls.
    void RegisterScriptCommands();
    void RegisterInputCommands();
    void RegisterRunCommands();
    void RegisterLevelCommands();
    void RunWindow();
    // In a browser (App_Browser.cpp): hands the frame loop to the page and returns at once.
    int RunBrowser();
    void BrowserFrame();
    bool RunHeadless();
    void Shutdown();
    void TakePendingShots();
    bool StartLevelDirectly(const std::string& firstScene);
    // --replay: takes the recording's starting point as the options; --record: fixes seed and clock.
    bool PrepareReplay();
    bool PrepareEditScratch();
    bool StartRecording();
    // --record without --seed or --now: picks them, so that the recording names them.
    void FixRecordingStart();
    // Takes the run to the door of its first scene: the editor, a level, or through the title scene
    // (which reads the record) for a scene that needs the record.
    bool Boot(const std::string& first, bool haveTitle);
    // Per frame, before the step: the input of a replay, the frame number of a recording.
    bool FeedReplay(long long frame);
    // Loads firstScene and steps until the game root holds the save record (false when it never does).
    bool WaitForRecord(const std::string& firstScene);
    void InstallSaveJournal();
    // A termination signal (SIGTERM, SIGINT, SIGHUP) ends the run like closing the window: it saves.
    static void InstallSignalHandlers();
    void CheckSignals();
    bool StartEditor(const std::string& firstScene);
    std::string ContentDir() const;

    AppOptions opt_;
    std::vector<std::string> pendingShots_;
    long long framesRun_ = 0;
    ScriptPlayer script_;
    std::string failure_;
    bool rendering_ = false;
    Replay replay_;
    bool replaying_ = false;
    std::string scratchDir_;  // the replay's or the editor's own data folder, removed at the end
};
