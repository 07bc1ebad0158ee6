#pragma once
// The executable's shell: sets up the engine and the game from the command line, runs the frame loop
// in a window or headless, plays scripted input, and writes screenshots and state dumps.
#include <functional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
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
    void RegisterScriptCommands();
    void RunWindow();
    bool RunHeadless();
    void Shutdown();
    void TakePendingShots();
    bool StartLevelDirectly(const std::string& firstScene);
    bool StartEditor(const std::string& firstScene);
    std::string ContentDir() const;

    AppOptions opt_;
    std::vector<std::string> pendingShots_;
    long long framesRun_ = 0;
    ScriptPlayer script_;
    std::string failure_;
    bool rendering_ = false;
};
