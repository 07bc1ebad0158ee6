/*
 * Keeps one watcher on a persistent root node during a play-test and returns to the editor on
 * Escape or shortly after the level finishes. Install reuses an existing watcher, so repeated
 * calls don't stack up, and Remove destroys the node along with any bot when one was requested.
 */
#include "editor/PlayTestWatch.h"

#include "editor/PathEditor.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/GameHooks.h"

#if MC_HAVE_GAME_LEVEL
#include "balls/AutoplayBot.h"
#endif

namespace {
// Seconds the result screen stays up before the editor comes back.
constexpr float kResultShowTime = 2.0f;

PlayTestWatch* Find() {
    for (mc::Node* r : mc::World::Get().Roots())
        if (auto* w = r->GetComponent<PlayTestWatch>()) return w;
    return nullptr;
}
}  // namespace

void PlayTestWatch::Install(bool withBot) {
    PlayTestWatch* w = Find();
    if (!w) {
        mc::Node* n = mc::World::Get().CreateNode("PlayTestWatch");
        mc::World::Get().DontDestroyOnLoad(n);
        w = n->AddComponent<PlayTestWatch>();
    }
    w->bot = withBot;
    // A reused watcher still holds the time counted in an earlier run, which would cut the next
    // result screen short.
    w->finishedFor_ = 0;
    if (withBot) GameHooks::InstallAutoplay("expert", 1);
}

void PlayTestWatch::Remove() {
    PlayTestWatch* w = Find();
    if (!w) return;
#if MC_HAVE_GAME_LEVEL
    if (w->bot)
        if (AutoplayBot* b = AutoplayBot::Existing()) mc::World::Get().Destroy(b->node());
#endif
    mc::World::Get().Destroy(w->node());
}

void PlayTestWatch::Update() {
    for (const std::string& k : mc::Input::FrameKeyNames())
        if (k == "Escape") {
            PathEditor::BackToEditor();
            return;
        }
    if (GameHooks::LevelFinished()) {
        // Unscaled time, so slowing or pausing game time does not stretch the wait.
        finishedFor_ += mc::Time::unscaledDeltaTime;
        if (finishedFor_ >= kResultShowTime) PathEditor::BackToEditor();
    }
}
