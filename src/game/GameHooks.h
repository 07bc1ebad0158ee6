#pragma once
// What the executable's shell needs from a running level: scripted controls, the bot, the result
// and the state dump. Kept here so the shell stays free of the level's classes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace GameHooks {
// Script commands a level understands: aim X Y, aimworld X Y, shoot, swap, dump FILE.
const std::vector<std::string>& CommandNames();
// Runs one; false with a reason when it is malformed or cannot act now.
bool RunCommand(const std::string& name, const std::vector<std::string>& args, std::string& error);
// The bot of that skill ("expert", "good", "casual"); its own draws start from seed.
void InstallAutoplay(const std::string& skill, uint32_t seed);
// Keeps the figures of the level run that the state dump reports (time played, closest approach).
void InstallRunStats();
// True once the level's result is known (the win or the lose screen has opened).
bool LevelFinished();
bool WriteState(const std::string& path);
// Called with the reason when a level cannot be built from its files (headless runs then fail).
void OnLevelFailed(std::function<void(const std::string&)> handler);
}  // namespace GameHooks
