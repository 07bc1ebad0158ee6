#pragma once
// App events for the social network's analytics. On the desktop the SDK is a stand-in that appends
// each event as one JSON line to <persistent data>/analytics.jsonl; tests read the events in memory.
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "frame/MonoSingleton.h"

struct AnalyticsEvent {
    std::string name;
    double valueToSum = 1;
    std::vector<std::pair<std::string, std::string>> parameters;
};

class FBMgr : public MonoSingleton<FBMgr> {
public:
    MC_COMPONENT(FBMgr)
    void Awake() override;
    void OnApplicationPause(bool pauseStatus) override;

    void SendEvent(const std::string& msg, const std::string& key, const std::string& level);
    void InitCallback();

    // Everything reported this run, oldest first (tests).
    static std::vector<AnalyticsEvent>& Events();
    static bool sdkInitialized;

private:
    static void Report(const AnalyticsEvent& e);
    void ActivateApp();
};
