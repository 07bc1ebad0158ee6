#pragma once
// SDKMgr: the bridge to the host application, which shows rewarded adverts. A screen that offers a
// reward for an advert sends the notice "ad_click" and registers a named callback; the host calls
// CallBack(name) by name once the advert was watched, or AdFailed() when it could not show one.
// Only the last registration can be answered. The object survives scene loads but does not register
// itself (Instance() finds it by search).
#include <functional>
#include <map>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "frame/MonoSingleton.h"

class SDKMgr : public MonoSingleton<SDKMgr> {
public:
    MC_COMPONENT(SDKMgr)
    std::map<std::string, std::function<void()>> callbackDict;
    std::function<void()> succeedCallBack;  // kept for the host's API; never set
    std::function<void()> failCallBack;

    void Awake() override;

    // Registers the reward of the advert just asked for (forgetting any earlier one).
    void AddCallback(const std::string& name, std::function<void()> cc);
    // The same, for a reward that belongs to a scene object: once that object is gone (its scene was
    // unloaded) a late call from the host runs nothing instead of touching a destroyed panel.
    void AddCallback(const std::string& name, std::function<void()> cc, mc::Object* owner);
    // The outbound notice to the host ("ad_click").
    void SendEvent(const std::string& events);
    // Called by the host when an advert was watched; counts quest 1 on every call.
    void CallBack(const std::string& msgname);
    // Called by the host when it could not show an advert: the hall's tip line in the hall, the screen
    // tip elsewhere.
    void AdFailed();
    static constexpr const char* kAdFailedKey = "广告加载失败";

    // The name of the registered callback, or "" (the host answers with it).
    std::string PendingName() const;

    // Where the outbound notice goes (the desktop host stand-in sets it; nothing by default).
    static inline std::function<void(const std::string&)> hostNotice;
    // The hall panel's failed-advert notice (set by the hall; AdFailed calls it in the hall).
    static inline std::function<void()> showAdFailedInHall;
};
