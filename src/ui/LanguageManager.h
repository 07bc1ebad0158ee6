#pragma once
// Turns the game's text keys (its Chinese source texts) into the texts of the device's language.
// Picks the language once at creation, loads the text table "GameText" and relabels the title screen.
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Device.h"
#include "frame/GameTextAll.h"
#include "frame/LanguageType.h"
#include "frame/MonoSingleton.h"

class LanguageManager : public MonoSingleton<LanguageManager> {
public:
    MC_COMPONENT(LanguageManager)
    GameTextAll gameTexts;
    LanguageType languageType = LanguageType::English;

    void Awake() override;
    // The text of key in the current language, or "" with "不存在的键：" + key in the error log.
    std::string GetString(const std::string& text);

    static LanguageType LanguageFor(mc::SystemLanguage device);
    static const char* LanguageName(LanguageType t);
};
