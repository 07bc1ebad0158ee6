// The browser's frame loop: the page calls one frame per animation frame; nothing blocks.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/App.h"
#include "engine/Device.h"
#include "engine/Platform.h"
#include "engine/RenderSystem.h"
#include "engine/World.h"
#include "frame/GameRoot.h"
#include "game/GameHooks.h"

namespace {
App* browserApp = nullptr;
double lastFrameMs = 0;
std::string lastScene;
}  // namespace

void App::BrowserFrame() {
    auto& world = mc::World::Get();
    if (world.QuitRequested()) {
        emscripten_cancel_main_loop();
        Shutdown();
        return;
    }
    double now = emscripten_get_now();
    float dt = static_cast<float>((now - lastFrameMs) / 1000.0);
    lastFrameMs = now;
    mc::Platform::PumpEvents();
    world.Step(std::min(dt, 0.1f));  // a hidden tab gets no frames; coming back is not a jump in game time
    mc::RenderSystem::Get().Present();
    // A page can be closed at any moment without a quit, so the record is also kept at every change of
    // scene (into a level, back to the hall), where progress has just been made.
    if (world.ActiveScene() != lastScene) {
        lastScene = world.ActiveScene();
        if (GameRoot* root = GameRoot::Existing()) root->SaveSnapshot("scene " + lastScene);
        EM_ASM(
            {
                Module.mcScene = UTF8ToString($0);
                if (Module.mcOnScene) Module.mcOnScene(Module.mcScene);
            },
            lastScene.c_str());
    }
    // Frame count and the time spent in the game's own code, for the page and its tests.
    EM_ASM(
        {
            Module.mcFrames = (Module.mcFrames || 0) + 1;
            Module.mcFrameMs = (Module.mcFrameMs || 0) + $0;
        },
        emscripten_get_now() - now);
}

int App::RunBrowser() {
    browserApp = this;
    lastFrameMs = emscripten_get_now();
    // 0 frames per second: one step per animation frame of the browser, at the display's rate.
    emscripten_set_main_loop([] { browserApp->BrowserFrame(); }, 0, 0);
    return 0;
}

// For the page and its tests: a few fields of the save record and the language in use, as JSON ("" before
// the record is in).
extern "C" EMSCRIPTEN_KEEPALIVE const char* mc_record_json() {
    static std::string out;
    GameRoot* root = GameRoot::Existing();
    if (!root || !root->dataReady) return "";
    const auto& d = root->LocalData();
    out = "{\"currentHeart\":" + std::to_string(d.currentHeart) +
          ",\"currentMoney\":" + std::to_string(d.currentMoney) +
          ",\"maxLevel\":" + std::to_string(d.maxLevel) +
          ",\"currentLevel\":" + std::to_string(d.currentLevel) +
          ",\"dailyRewardTaken\":" + (d.dailyRewardState.gotIt ? "true" : "false") + ",\"language\":\"" +
          mc::Device::LanguageName(mc::Device::Language()) + "\"}";
    return out.c_str();
}

// For the tests: the level's state (game state, chain, score) as the desktop's --dump-state writes it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mc_level_json() {
    static std::string out;
    const char* path = "/tmp/level-state.json";
    out.clear();
    if (!GameHooks::WriteState(path)) return "";
    if (FILE* f = std::fopen(path, "rb")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
        std::fclose(f);
    }
    return out.c_str();
}
