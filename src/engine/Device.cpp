/*
 * Keeps the device settings in one DeviceState that the static methods read and write, and falls
 * back to the environment or system where nothing was set. Language and the persistent folder are
 * worked out on request. Now and UtcNow each derive from the other: with the system clock UTC is
 * the source, with a fixed clock local time is, so the mode flag decides which one does the real
 * work.
 */
#include "engine/Device.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/Log.h"
#include "engine/ReferenceScreen.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace mc {
namespace {
struct DeviceState {
    std::string langCode;
    bool langSet = false;
    int screenW = kReferenceScreenWidth, screenH = kReferenceScreenHeight;
    bool fixedClock = false;
    DateTime clockStart;
    double clockStartUnscaled = 0;
    std::string dataPath = "res";
    std::string persistentPath;
};
// Built on first use, so calls made during static initialization elsewhere still find it ready.
DeviceState& D() {
    static DeviceState d;
    return d;
}

// Feeds the local and the UTC calendar fields through the same mktime, so the zone cancels out and
// their difference is the offset: 14:00 local against 12:00 UTC gives 7200. Clearing tm_isdst on
// both has them read alike, which keeps summer time in the difference.
int64_t LocalOffsetSeconds(std::time_t t) {
    std::tm local{}, utc{};
    localtime_r(&t, &local);
    gmtime_r(&t, &utc);
    local.tm_isdst = 0;
    utc.tm_isdst = 0;
    return static_cast<int64_t>(std::difftime(std::mktime(&local), std::mktime(&utc)));
}
}  // namespace

// Cuts the encoding and modifier and unifies separators before matching: "ru_RU.UTF-8" becomes
// "ru_RU" and "zh-Hans-CN" becomes "zh_Hans_CN".
SystemLanguage Device::ParseLanguage(const std::string& raw) {
    std::string code = raw.substr(0, raw.find('.'));
    code = code.substr(0, code.find('@'));
    for (auto& c : code)
        if (c == '-') c = '_';
    auto starts = [&](const char* p) { return code.rfind(p, 0) == 0; };
    if (code == "zh_CN" || code == "zh_SG" || starts("zh_Hans")) return SystemLanguage::ChineseSimplified;
    if (code == "zh_TW" || code == "zh_HK" || code == "zh_MO" || starts("zh_Hant"))
        return SystemLanguage::ChineseTraditional;
    // Must come after the regional Chinese checks, since this prefix matches them too.
    if (starts("zh")) return SystemLanguage::Chinese;
    if (starts("ja")) return SystemLanguage::Japanese;
    if (starts("ko")) return SystemLanguage::Korean;
    if (starts("ru")) return SystemLanguage::Russian;
    if (starts("en") || code == "C" || code == "POSIX") return SystemLanguage::English;
    if (starts("fr")) return SystemLanguage::French;
    if (starts("de")) return SystemLanguage::German;
    if (starts("es")) return SystemLanguage::Spanish;
    if (starts("it")) return SystemLanguage::Italian;
    if (starts("pt")) return SystemLanguage::Portuguese;
    return SystemLanguage::Unknown;
}

const char* Device::LanguageName(SystemLanguage l) {
    switch (l) {
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Unknown:
            break;
    }
    return "Unknown";
}

// An explicit code wins, then the first non-empty variable. A value that is not recognized gives
// Unknown without trying the next variable; English is the answer only when none is set.
SystemLanguage Device::Language() {
    if (D().langSet) return ParseLanguage(D().langCode);
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return ParseLanguage(v);
    return SystemLanguage::English;
}

// An empty code drops the override and returns to the environment.
void Device::SetLanguageCode(const std::string& code) {
    D().langCode = code;
    D().langSet = !code.empty();
}

int Device::ScreenWidth() {
    return D().screenW;
}
int Device::ScreenHeight() {
    return D().screenH;
}
void Device::SetScreenSize(int w, int h) {
    D().screenW = w;
    D().screenH = h;
}

DateTime Device::UtcNow() {
    if (D().fixedClock) {
        // Now does not call back into UtcNow while the clock is fixed, so the two cannot recurse.
        DateTime local = Now();
        return {local.ticks - LocalOffsetSeconds(std::time(nullptr)) * DateTime::kTicksPerSecond,
                DateTimeKind::Utc};
    }
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // One microsecond is 10 ticks; the added constant moves the origin from 1970 to year 1.
    int64_t ticks =
        std::chrono::duration_cast<std::chrono::microseconds>(now).count() * 10 + DateTime::kUnixEpochTicks;
    return {ticks, DateTimeKind::Utc};
}

DateTime Device::Now() {
    if (D().fixedClock) {
        // Follows Time::unscaledTime, so it advances only when that does: 2.5 seconds after SetNow
        // adds 25,000,000 ticks.
        double elapsed = Time::unscaledTime - D().clockStartUnscaled;
        return {D().clockStart.ticks + static_cast<int64_t>(elapsed * DateTime::kTicksPerSecond),
                DateTimeKind::Local};
    }
    DateTime u = UtcNow();
    return {u.ticks + LocalOffsetSeconds(std::time(nullptr)) * DateTime::kTicksPerSecond,
            DateTimeKind::Local};
}

void Device::SetNow(const DateTime& start) {
    D().fixedClock = true;
    // The ticks are taken as local time whatever kind the caller's value carries.
    D().clockStart = {start.ticks, DateTimeKind::Local};
    D().clockStartUnscaled = Time::unscaledTime;
}

void Device::UseSystemClock() {
    D().fixedClock = false;
}

const std::string& Device::DataPath() {
    return D().dataPath;
}
std::string Device::StreamingAssetsPath() {
    return D().dataPath + "/StreamingAssets";
}

const std::string& Device::PersistentDataPath() {
    auto& d = D();
    if (d.persistentPath.empty()) {
#ifdef __EMSCRIPTEN__
        // The page mounts its IndexedDB-backed folder here before the game starts (web/pre.js).
        SetPersistentDataPath("/save");
        return d.persistentPath;
#endif
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // An empty XDG_DATA_HOME counts as unset. Without HOME the folder ends up below the
        // working directory.
        std::string base = xdg && *xdg ? xdg : std::string(home ? home : ".") + "/.local/share";
        SetPersistentDataPath(base + "/marblechain");
    }
    return d.persistentPath;
}

void Device::SetDataPath(const std::string& p) {
    D().dataPath = p;
}

void Device::SetPersistentDataPath(const std::string& p) {
    D().persistentPath = p;
    std::error_code ec;
    // The error_code overload reports failure without throwing. The path is kept even then, so
    // PersistentDataPath does not try again.
    std::filesystem::create_directories(p, ec);
    if (ec) Log::Error("Cannot create data folder " + p + ": " + ec.message());
}

void Device::FlushPersistentData() {
#ifdef __EMSCRIPTEN__
    // Tests for the hook first, so a page that does not define it is left alone.
    EM_ASM({
        if (Module.mcFlushSave) Module.mcFlushSave();
    });
#endif
}

void Device::Quit() {
    World::Get().RequestQuit();
}

}  // namespace mc
