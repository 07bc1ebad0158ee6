/*
 * Turns the text table from JSON to records and back, and looks texts up in it. ParseGameTextAll
 * builds a local table through one JsonFieldReader, whose error string carries the path of the
 * first bad member. GameTextAllToJson writes the same member names, so its output can be parsed
 * again.
 */
#include "frame/GameTextAll.h"

#include <nlohmann/json.hpp>

#include "frame/JsonFieldReader.h"

// The pointer leads into gameTexts, so changing that vector can invalidate it.
const GameText* GameTextAll::FindLanguage(const std::string& langnuage) const {
    for (auto& t : gameTexts)
        if (t.langnuage == langnuage) return &t;
    return nullptr;
}

// Only the first entry of the language is searched: a key present just in a second entry of the
// same language gives nullptr.
const std::string* GameTextAll::Find(const std::string& langnuage, const std::string& key) const {
    const GameText* t = FindLanguage(langnuage);
    if (!t) return nullptr;
    for (auto& d : t->textDatas)
        if (d.key == key) return &d.value;
    return nullptr;
}

bool ParseGameTextAll(const std::string& text, const std::string& fileName, GameTextAll& out,
                      std::string& error) {
    JsonFieldReader r(fileName, error);
    nlohmann::json doc;
    if (!r.ParseObject(text, doc)) return false;
    GameTextAll table;
    const nlohmann::json* texts = nullptr;
    // An absent list leaves texts null, the loop is skipped and the table comes out empty without
    // an error.
    if (!r.Array(doc, "", "gameTexts", texts)) return false;
    for (size_t i = 0; texts && i < texts->size(); ++i) {
        const std::string path = JsonFieldReader::Index("gameTexts", i);
        const nlohmann::json& e = (*texts)[i];
        GameText language;
        const nlohmann::json* datas = nullptr;
        if (!r.IsObject(e, path) || !r.Text(e, path, "langnuage", language.langnuage) ||
            !r.Array(e, path, "textDatas", datas))
            return false;
        for (size_t k = 0; datas && k < datas->size(); ++k) {
            const std::string dpath = JsonFieldReader::Index(path + ".textDatas", k);
            const nlohmann::json& d = (*datas)[k];
            TextData entry;
            if (!r.IsObject(d, dpath) || !r.Text(d, dpath, "key", entry.key) ||
                !r.Text(d, dpath, "value", entry.value))
                return false;
            language.textDatas.push_back(std::move(entry));
        }
        table.gameTexts.push_back(std::move(language));
    }
    // Assigned only after the last check, so a refused text leaves the caller's table as it was.
    out = std::move(table);
    return true;
}

std::string GameTextAllToJson(const GameTextAll& table, bool asciiOnly) {
    using J = nlohmann::ordered_json;
    // ordered_json keeps members in insertion order, where the plain json type would sort them by
    // name.
    J texts = J::array();
    for (auto& t : table.gameTexts) {
        J datas = J::array();
        for (auto& d : t.textDatas) datas.push_back(J{{"key", d.key}, {"value", d.value}});
        texts.push_back(J{{"langnuage", t.langnuage}, {"textDatas", datas}});
    }
    J j;
    j["gameTexts"] = texts;
    // Bytes that are not UTF-8 (a damaged workbook) become U+FFFD rather than failing the whole table.
    return j.dump(-1, ' ', asciiOnly, J::error_handler_t::replace);
}
