/*
 * Chooses a language from the device, fills the text table and answers key lookups from it. Awake
 * does this in a fixed order: language, table, then title screen, because GetString depends on the
 * first two. LanguageName links the enum to the names under which the table is searched.
 */
#include "ui/LanguageManager.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/GameLog.h"
#include "frame/ResourceManager.h"
#include "ui/TitlePanel.h"

LanguageType LanguageManager::LanguageFor(mc::SystemLanguage device) {
    switch (device) {
        case mc::SystemLanguage::ChineseSimplified:
        case mc::SystemLanguage::Chinese:
            return LanguageType::Chinese;
        case mc::SystemLanguage::ChineseTraditional:
            return LanguageType::Japanese;
        case mc::SystemLanguage::Russian:
            return LanguageType::Russian;
        default:
            // A device language without a case above falls back to English.
            return LanguageType::English;
    }
}

const char* LanguageManager::LanguageName(LanguageType t) {
    switch (t) {
        case LanguageType::English:
            return "English";
        case LanguageType::Chinese:
            return "Chinese";
        case LanguageType::Japanese:
            return "Japanese";
        case LanguageType::Korean:
            return "Korean";
        case LanguageType::Russian:
            return "Russian";
    }
    // Reached only by a value outside the enum's cases; the lookup still gets a usable name.
    return "English";
}

void LanguageManager::Awake() {
    SingletonAwake();
    languageType = LanguageFor(mc::Device::Language());
    if (auto text = ResourceManager::Instance()->LoadText("GameText")) {
        mc::Log::Info(*text);
        // Parsed into a local table first, so a failed parse adds nothing to gameTexts and only
        // logs its error.
        GameTextAll parsed;
        std::string error;
        if (ParseGameTextAll(*text, "GameText", parsed, error)) {
            for (auto& t : parsed.gameTexts) gameTexts.gameTexts.push_back(std::move(t));
        } else {
            GameLog::PrintError(error);
        }
    }
    if (mc::Node* title = mc::World::Get().Find("TitlePanel"))
        if (auto* panel = title->GetComponent<TitlePanel>()) panel->changetext();
}

std::string LanguageManager::GetString(const std::string& text) {
    if (const std::string* v = gameTexts.Find(LanguageName(languageType), text)) return *v;
    // A missing key yields an empty text, so a LocalizedText label then shows its suffix alone.
    GameLog::PrintError("不存在的键：" + text);
    return "";
}
