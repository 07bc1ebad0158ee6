#include "frame/FBMgr.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Time.h"

bool FBMgr::sdkInitialized = false;

std::vector<AnalyticsEvent>& FBMgr::Events() {
    static std::vector<AnalyticsEvent> events;
    return events;
}

void FBMgr::Report(const AnalyticsEvent& e) {
    Events().push_back(e);
    nlohmann::json j;
    j["event"] = e.name;
    j["valueToSum"] = e.valueToSum;
    j["time"] = mc::Device::Now().ToString();
    nlohmann::json params = nlohmann::json::object();
    for (auto& [k, v] : e.parameters) params[k] = v;
    j["parameters"] = params;
    std::ofstream out(mc::Device::PersistentDataPath() + "/analytics.jsonl", std::ios::app);
    if (out) out << j.dump() << "\n";
}

void FBMgr::Awake() {
    SingletonAwake();
    mc::Log::Info("init fbmgr");
    if (sdkInitialized) {
        ActivateApp();
    } else {
        sdkInitialized = true;  // the desktop stand-in initialises at once
        InitCallback();
    }
}

void FBMgr::InitCallback() {
    if (sdkInitialized)
        ActivateApp();
    else
        mc::Log::Info("Failed to Initialize the Facebook SDK");
}

void FBMgr::OnHideUnity(bool isGameShown) {
    mc::Time::timeScale = isGameShown ? 1.0f : 0.0f;
}

void FBMgr::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) return;
    if (!sdkInitialized) sdkInitialized = true;
    ActivateApp();
}

void FBMgr::ActivateApp() {
    Report({"fb_mobile_activate_app", 1, {}});
}

void FBMgr::SendEvent(const std::string& msg, const std::string& key, const std::string& level) {
    Report({msg, 1, {{key, level}}});
}

void FBMgr::LogCompletedTutorialEvent(const std::string& contentData, const std::string& contentId,
                                      bool success) {
    Report({"fb_mobile_tutorial_completion",
            1,
            {{"fb_description", contentData},
             {"fb_content_id", contentId},
             {"fb_success", success ? "1" : "0"}}});
}

void FBMgr::LogAchievedLevelEvent(const std::string& level) {
    Report({"fb_mobile_level_achieved", 1, {{"fb_level", level}}});
}

void FBMgr::LogUnlockedAchievementEvent(const std::string& description) {
    Report({"fb_mobile_achievement_unlocked", 1, {{"fb_description", description}}});
}
