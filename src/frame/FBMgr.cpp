/*
 * Records app events in memory and appends them to a file of JSON lines. SendEvent and ActivateApp
 * both go through Report, so the two records receive the same events in the same order. Start-up
 * and each return from a pause report an activation. The event list and the initialised flag are
 * static and therefore outlive any single component.
 */
#include "frame/FBMgr.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Time.h"

bool FBMgr::sdkInitialized = false;

// A function-local static exists from its first use, so events can be reported at any point of
// start-up. The caller gets the list itself, not a copy.
std::vector<AnalyticsEvent>& FBMgr::Events() {
    static std::vector<AnalyticsEvent> events;
    return events;
}

void FBMgr::Report(const AnalyticsEvent& e) {
    // Stored in memory first, so the event is kept there even when the file cannot be opened.
    Events().push_back(e);
    nlohmann::json j;
    j["event"] = e.name;
    j["valueToSum"] = e.valueToSum;
    j["time"] = mc::Device::Now().ToString();
    nlohmann::json params = nlohmann::json::object();
    // A repeated key keeps only its last value in the JSON object, while the list in memory keeps
    // every pair.
    for (auto& [k, v] : e.parameters) params[k] = v;
    j["parameters"] = params;
    // Append mode keeps the events of earlier runs. dump() without an indent escapes line breaks
    // inside texts, so each event stays on one line.
    std::ofstream out(mc::Device::PersistentDataPath() + "/analytics.jsonl", std::ios::app);
    if (out) out << j.dump() << "\n";
}

void FBMgr::Awake() {
    SingletonAwake();
    mc::Log::Info("init fbmgr");
    // The flag is already set when an earlier instance has initialised; either branch leads to one
    // activation event.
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

void FBMgr::OnApplicationPause(bool pauseStatus) {
    // Only the resume counts: Awake followed by one pause and resume gives two activation events.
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
