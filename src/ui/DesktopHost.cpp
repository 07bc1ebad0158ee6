/*
 * Answers the game's rewarded-advert requests from inside the program. Install hooks a handler
 * into SDKMgr::hostNotice; an "ad_click" notice then starts a routine that shows the overlay,
 * counts down and reports back to SDKMgr. showing_ keeps it to one advert at a time, and OnDestroy
 * unhooks the handler.
 */
#include "ui/DesktopHost.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/GameRoot.h"
#include "ui/SDKMgr.h"

DesktopHost* DesktopHost::Install(bool adFail, bool noAd) {
    mc::Node* n = mc::Node::Create("DesktopHost");
    mc::World::Get().DontDestroyOnLoad(n);
    auto* host = n->AddComponent<DesktopHost>();
    host->adFail = adFail;
    host->noAd = noAd;
    mc::Ref<DesktopHost> ref(host);
    SDKMgr::hostNotice = [ref](const std::string& events) {
        if (DesktopHost* h = ref.get()) h->Notice(events);
    };
    // Sets the noad flag at once when the root already exists, instead of a frame later.
    host->Update();
    return host;
}

void DesktopHost::OnDestroy() {
    SDKMgr::hostNotice = nullptr;
}

void DesktopHost::Update() {
    // The root comes with the title scene; keep its flag set for the whole run.
    if (noAd)
        if (GameRoot* root = GameRoot::Existing()) root->noad = true;
}

void DesktopHost::Notice(const std::string& events) {
    if (events != "ad_click" || showing_) return;
    StartRoutine(Cor_Advert());
}

mc::Routine DesktopHost::Cor_Advert() {
    showing_ = true;
    ++shown_;
    mc::Log::Info("host: showing a rewarded advert");
    // Built for the first advert and reused after it; as a child of the persistent node it
    // outlives scene changes.
    if (!overlay_) {
        overlay_ = mc::Templates::Instantiate("SimulatedAdvert", node());
        if (overlay_) overlay_->name = "SimulatedAdvert";
    }
    if (overlay_) overlay_->SetActive(true);
    mc::Text* count = nullptr;
    if (mc::Node* c = overlay_ ? CommonExtension::FindAll(overlay_, "Countdown") : nullptr)
        count = c->GetComponent<mc::Text>();
    // The advert plays in real time: the game may be paused under it.
    for (float left = advertSeconds; left > 0; left -= 0.5f) {
        // Rounded up, so 1.5 s reads 2, 1, 1 for the steps 1.5, 1.0 and 0.5.
        if (count) count->SetText(std::to_string(static_cast<int>(std::ceil(left))));
        co_await mc::WaitRealtime(std::min(0.5f, left));
    }
    if (overlay_) overlay_->SetActive(false);
    // Cleared before the answer, so a reward callback that asks for another advert is not ignored
    // by Notice.
    showing_ = false;
    SDKMgr* sdk = SDKMgr::Instance();
    if (adFail) {
        mc::Log::Info("host: the advert failed");
        sdk->AdFailed();
    } else {
        // The host answers with the name the game registered for this advert.
        std::string name = sdk->PendingName();
        mc::Log::Info("host: advert watched, calling back \"" + name + "\"");
        sdk->CallBack(name);
    }
}
