#pragma once
// The text table, the text resource "GameText": for each language a list of key -> text, the keys
// being the game's Chinese source texts. The language manager parses it and looks texts up in it;
// ExcelTool writes it from the text workbook. Records of the same file: GameText, TextData.
#include <string>
#include <vector>

struct TextData {
    std::string key;
    std::string value;

    bool operator==(const TextData&) const = default;
};

// The texts of one language; langnuage (spelled so in the file) is a LanguageType member name.
struct GameText {
    std::string langnuage;
    std::vector<TextData> textDatas;

    bool operator==(const GameText&) const = default;
};

struct GameTextAll {
    std::vector<GameText> gameTexts;

    bool operator==(const GameTextAll&) const = default;

    // The first GameText of that language, or nullptr.
    const GameText* FindLanguage(const std::string& langnuage) const;
    // The value of the first entry with that key in the first GameText of that language, or nullptr.
    const std::string* Find(const std::string& langnuage, const std::string& key) const;
};

// Parses a text table; false with "<fileName>: <member>: <reason>" in error when the text is not JSON
// or a member has the wrong JSON type.
bool ParseGameTextAll(const std::string& text, const std::string& fileName, GameTextAll& out,
                      std::string& error);
// The table as compact JSON text, members in record order. With asciiOnly every character outside
// ASCII is written as a \uXXXX escape; otherwise UTF-8 is written as it is.
std::string GameTextAllToJson(const GameTextAll& table, bool asciiOnly = false);
