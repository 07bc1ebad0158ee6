#include "editor/PlayTestWatch.h"

#include "balls/AutoplayBot.h"
#include "editor/EditSession.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "path/RootCalls.h"
#include "ui/LevelResult.h"

namespace {
// Seconds the result screen stays up before the editor comes back: long enough to finish opening
// and to be read.
constexpr float kResultShowTime = 4.0f;

PlayTestWatch* Find() {
    for (mc::Node* r : mc::World::Get().Roots())
        if (auto* w = r->GetComponent<PlayTestWatch>()) return w;
    return nullptr;
}
}  // namespace

void PlayTestWatch::Install(EditSession& session, bool withBot) {
    PlayTestWatch* w = Find();
    if (!w) {
        mc::Node* n = mc::World::Get().CreateNode("PlayTestWatch");
        mc::World::Get().DontDestroyOnLoad(n);
        w = n->AddComponent<PlayTestWatch>();
    }
    w->session_ = &session;
    w->bot = withBot;
    w->result_ = LevelResult();
    w->failure_.clear();
    // A level the game refuses comes back to the editor with the reason, not to the hall (nor does it
    // end an editor's scripted run).
    w->previousFailure_ = RootCalls::onLevelFailed;
    RootCalls::onLevelFailed = [w](const std::string& why) { w->failure_ = why; };
    if (withBot) AutoplayBot::Install(BotSkill::expert, 1);
}

void PlayTestWatch::Remove() {
    PlayTestWatch* w = Find();
    if (!w) return;
    RootCalls::onLevelFailed = w->previousFailure_;
    if (w->bot)
        if (AutoplayBot* b = AutoplayBot::Existing()) mc::World::Get().Destroy(b->node());
    mc::World::Get().Destroy(w->node());
}

void PlayTestWatch::Update() {
    EditSession* session = session_.get();
    if (!session) return;
    if (!failure_.empty()) {
        const std::string why = failure_;
        failure_.clear();
        session->BackToEditor("the game refused the level: " + why);
        return;
    }
    for (const std::string& k : mc::Input::FrameKeyNames())
        if (k == "Escape") {
            session->BackToEditor();
            return;
        }
    if (result_.ShownFor(kResultShowTime)) session->BackToEditor();
}
