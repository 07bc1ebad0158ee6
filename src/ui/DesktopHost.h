#pragma once
// DesktopHost: the desktop stand-in for the host application around the game. It takes the bridge's
// "ad_click" notice, shows a short simulated rewarded advert over the game (in real time, so a paused
// game does not hold it) and then answers by name with SDKMgr::CallBack, or with AdFailed() when made
// to fail. With noAd it sets the game root's noad flag, so the screens grant their rewards at once.
// The application makes one from its command line (--ad=fail, --noad).
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Routine.h"

class DesktopHost : public mc::Behaviour {
public:
    MC_COMPONENT(DesktopHost)
    bool adFail = false;
    bool noAd = false;
    float advertSeconds = 1.5f;  // real seconds the simulated advert lasts

    // Makes the host (a persistent node) and connects it to the bridge; returns it.
    static DesktopHost* Install(bool adFail, bool noAd);

    void Update() override;
    void OnDestroy() override;
    // The notice from the bridge.
    void Notice(const std::string& events);
    bool ShowingAdvert() const { return showing_; }
    int AdvertsShown() const { return shown_; }

private:
    mc::Routine Cor_Advert();
    mc::Node* overlay_ = nullptr;
    bool showing_ = false;
    int shown_ = 0;
};
