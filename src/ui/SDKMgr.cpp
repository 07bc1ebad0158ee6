#include "ui/SDKMgr.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/GameRoot.h"
#include "frame/SaturatingInt.h"
#include "ui/ScreenTip.h"

void SDKMgr::Awake() {
    // Survives scene loads, but does not become the registered instance.
    mc::Log::Info("SDK INIT");
    mc::World::Get().DontDestroyOnLoad(node());
}

void SDKMgr::AddCallback(const std::string& name, std::function<void()> cc) {
    callbackDict.clear();
    callbackDict[name] = std::move(cc);
}

void SDKMgr::AddCallback(const std::string& name, std::function<void()> cc, mc::Object* owner) {
    mc::Ref<mc::Object> guard(owner);
    AddCallback(name, [guard, cc = std::move(cc)] {
        if (guard && cc) cc();
    });
}

void SDKMgr::SendEvent(const std::string& events) {
    if (hostNotice) hostNotice(events);
}

void SDKMgr::CallBack(const std::string& msgname) {
    auto it = callbackDict.find(msgname);
    if (it != callbackDict.end() && it->second) {
        // A copy: the reward may register another advert while it runs.
        std::function<void()> cc = it->second;
        cc();
    }
    // Quest 1 counts every answer of the host, past its goal too.
    if (GameRoot* root = GameRoot::Existing())
        for (auto& m : root->LocalData().missionProgresses)
            if (m.missionId == 1) {
                m.currentNums = AddSaturated(m.currentNums, 1);
                break;
            }
}

void SDKMgr::AdFailed() {
    if (mc::World::Get().ActiveScene() == "Hall" && showAdFailedInHall) {
        showAdFailedInHall();
        return;
    }
    // In a level (a revive or a prop for an advert) the player hears of it too.
    ScreenTip::Show(kAdFailedKey, false);
}

std::string SDKMgr::PendingName() const {
    return callbackDict.empty() ? std::string() : callbackDict.begin()->first;
}
