#pragma once
// SendManager: custom events for a server-side report. Builds the event's JSON text; no server takes
// it in this game, so the text goes nowhere (it is returned for inspection).
#include <string>
#include <vector>

#include "frame/Singleton.h"

class SendManager : public Singleton<SendManager> {
public:
    // Pairs keys with values by position; entries with an empty key (or no value) are left out.
    std::string SDKCustomEvent(const std::string& eventName, const std::vector<std::string>& parm1,
                               const std::vector<std::string>& parm2);
    std::string LevelSuccess(const std::string& eventname, int level);
};
