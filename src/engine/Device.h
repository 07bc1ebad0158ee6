#pragma once
// Device services: language, screen size, local clock, the app's folders, quitting.
#include <string>

#include "engine/DateTime.h"

namespace mc {

// The device's language, as the platform names it.
enum class SystemLanguage {
    Unknown,
    English,
    ChineseSimplified,
    ChineseTraditional,
    Chinese,
    Japanese,
    Korean,
    Russian,
    French,
    German,
    Spanish,
    Italian,
    Portuguese
};

class Device {
public:
    // From --lang, else LC_ALL / LC_MESSAGES / LANG.
    static SystemLanguage Language();
    static void SetLanguageCode(const std::string& code);  // e.g. "zh_CN", "ru_RU.UTF-8"
    static SystemLanguage ParseLanguage(const std::string& code);
    static const char* LanguageName(SystemLanguage l);

    // Screen size in pixels (the logical screen the canvas and camera map onto).
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int w, int h);

    // Local time. By default the system clock; SetNow fixes a start time that then advances with the
    // frame loop's real time (deterministic under the fixed step).
    static DateTime Now();
    static DateTime UtcNow();
    static void SetNow(const DateTime& start);
    static void UseSystemClock();

    // Folders: read-only data (res/), streaming assets (res/StreamingAssets), persistent data.
    static const std::string& DataPath();
    static std::string StreamingAssetsPath();
    static const std::string& PersistentDataPath();
    static void SetDataPath(const std::string& p);
    static void SetPersistentDataPath(const std::string& p);  // created when missing
    // Call after writing files in the persistent folder. In a browser that folder lives in memory
    // and is copied to the page's IndexedDB here, so the files survive a reload; elsewhere nothing.
    static void FlushPersistentData();

    static void Quit();
};

}  // namespace mc
