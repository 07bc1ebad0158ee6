/*
 * While the switch is off messages are dropped, not kept; otherwise each reaches the engine's log.
 */
#include "frame/GameLog.h"

#include "engine/Log.h"

void GameLog::PrintCom(const std::string& content) {
    if (log) mc::Log::Info(content);
}

void GameLog::PrintWarning(const std::string& content) {
    if (log) mc::Log::Warning(content);
}

void GameLog::PrintError(const std::string& content) {
    if (log) mc::Log::Error(content);
}
