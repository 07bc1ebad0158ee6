/*
 * Keeps the player's display settings and window place in a JSON file in the persistent data
 * folder. EnsureLoaded calls Reload on first use or when that folder changes; Reload sets the
 * defaults and FromJson lays the usable members over them. Save writes the members as they stand
 * without loading first, so load before changing and saving.
 */
#include "frame/GameSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Device.h"
#include "frame/FileTool.h"
#include "frame/GameLog.h"

namespace {
constexpr size_t kMaxSettingsFile = 64 * 1024;
// Screen coordinates beyond this are not a real desktop.
constexpr int kMaxCoordinate = 100000;

void ReadBool(const nlohmann::json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}
// A number out of range is ignored, not clamped: a width of 200000 leaves out as it was.
void ReadInt(const nlohmann::json& j, const char* key, int& out, int lo, int hi) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return;
    long long v = it->get<long long>();
    if (v >= lo && v <= hi) out = static_cast<int>(v);
}
}  // namespace

std::string GameSettings::FilePath() {
    return mc::Device::PersistentDataPath() + "/Settings.json";
}

void GameSettings::EnsureLoaded() {
    // Compares the folder itself: this runs every frame (the aim guide) and must not build strings.
    if (!loaded_ || loadedFrom_ != mc::Device::PersistentDataPath()) Reload();
}

void GameSettings::Reload() {
    // Defaults come first, so that nothing from a previously loaded folder survives where the new
    // file lacks a member.
    colorBlind = GameSettings().colorBlind;
    aimGuide = GameSettings().aimGuide;
    window = WindowPlace();
    loadedFrom_ = mc::Device::PersistentDataPath();
    // Set before reading, so a missing file is not tried again every frame.
    loaded_ = true;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!FileTool::ReadFile(FilePath(), bytes, error, kMaxSettingsFile)) return;  // none yet: defaults
    FromJson(std::string(bytes.begin(), bytes.end()));
}

void GameSettings::FromJson(const std::string& text) {
    // With false as the last argument, bad text yields a discarded value instead of an exception.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        GameLog::PrintError("Settings.json is not readable; using the default settings");
        return;
    }
    ReadBool(j, "colorBlind", colorBlind);
    ReadBool(j, "aimGuide", aimGuide);
    auto w = j.find("window");
    if (w != j.end() && w->is_object()) {
        WindowPlace p;
        ReadInt(*w, "x", p.x, -kMaxCoordinate, kMaxCoordinate);
        ReadInt(*w, "y", p.y, -kMaxCoordinate, kMaxCoordinate);
        ReadInt(*w, "w", p.w, 0, kMaxCoordinate);
        ReadInt(*w, "h", p.h, 0, kMaxCoordinate);
        ReadBool(*w, "fullscreen", p.fullscreen);
        // The place is taken as a whole, and only with a positive size.
        if (p.w > 0 && p.h > 0) window = p;
    }
}

std::string GameSettings::ToJson() const {
    nlohmann::json j;
    j["colorBlind"] = colorBlind;
    j["aimGuide"] = aimGuide;
    if (window.w > 0 && window.h > 0)
        j["window"] = {{"x", window.x},
                       {"y", window.y},
                       {"w", window.w},
                       {"h", window.h},
                       {"fullscreen", window.fullscreen}};
    return j.dump(1) + "\n";
}

bool GameSettings::Save() {
    std::string text = ToJson();
    std::string error;
    if (!FileTool::WriteFileAtomic(FilePath(), std::vector<uint8_t>(text.begin(), text.end()), error)) {
        GameLog::PrintError("Settings not saved: " + error);
        return false;
    }
    return true;
}

// Shrinks by the smaller ratio to keep the proportions, then moves the window inside the area. For
// 3200x1000 at (300, 600) in a 1600x900 area at (0, 0), k is 0.5, giving 1600x500 at (0, 400).
GameSettings::WindowPlace GameSettings::FitInto(WindowPlace p, int ax, int ay, int aw, int ah) {
    if (aw <= 0 || ah <= 0 || p.w <= 0 || p.h <= 0) return p;
    if (p.w > aw || p.h > ah) {
        const double k = std::min(static_cast<double>(aw) / p.w, static_cast<double>(ah) / p.h);
        p.w = std::max(1, static_cast<int>(p.w * k));
        p.h = std::max(1, static_cast<int>(p.h * k));
    }
    // Needs the shrinking above: std::clamp requires that its upper bound is not below its lower
    // one.
    p.x = std::clamp(p.x, ax, ax + aw - p.w);
    p.y = std::clamp(p.y, ay, ay + ah - p.h);
    return p;
}
