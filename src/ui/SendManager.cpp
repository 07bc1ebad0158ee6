/*
 * Turns two parallel lists into a JSON object text, with LevelSuccess as a one-pair shortcut.
 */
#include "ui/SendManager.h"

#include <nlohmann/json.hpp>

std::string SendManager::SDKCustomEvent(const std::string& eventName, const std::vector<std::string>& parm1,
                                        const std::vector<std::string>& parm2) {
    // Starts as an object so that no pairs give "{}" rather than "null"; a repeated key keeps its
    // last value.
    nlohmann::json parms = nlohmann::json::object();
    for (size_t i = 0; i < parm1.size() && i < parm2.size(); ++i)
        if (!parm1[i].empty()) parms[parm1[i]] = parm2[i];
    (void)eventName;  // the event name would travel beside the parameters to the server
    return parms.dump();
}

std::string SendManager::LevelSuccess(const std::string& eventname, int level) {
    return SDKCustomEvent(eventname, {"level"}, {std::to_string(level)});
}
