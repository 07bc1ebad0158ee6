/*
 * Turns the command line into the fields of AppOptions and supplies the help text. Parse walks the
 * arguments once from left to right, and options that take a value pull the next argument through
 * a shared helper. Numbers pass through a strict converter before a range check, while names and
 * paths are stored as given. The first problem ends parsing with a message for the caller. Rules
 * that involve two options wait until the walk is over, so the order of options doesn't affect
 * them.
 */
#include "app/AppOptions.h"

#include <cstdlib>
#include <cstring>

#include "track/LevelRules.h"

namespace {
// Accepts a decimal number only if it takes up the whole string: "12" gives 12, while "12x" stops
// at the x and fails. The result is written to out even on failure, so callers test the return
// value before they use it. A number too large for long long comes back as the largest long long
// and still counts as converted.
bool ToInt(const char* s, long long& out) {
    // An empty string needs its own test: strtoll would convert nothing and leave end on the
    // terminator, which the last check would take for a valid 0.
    if (!s || !*s) return false;
    char* end = nullptr;
    out = std::strtoll(s, &end, 10);
    return end && *end == 0;
}
}  // namespace

// The text is one string literal with static lifetime, so the caller must not free it. It is kept
// by hand, apart from the branches in Parse, so a changed option has to be edited in both places.
const char* AppOptions::Usage() {
    return "usage: marblechain [options]\n"
           "  --headless            run without a window at a fixed step of 1/120 s\n"
           "  --frames N            headless: stop after N frames\n"
           "  --seed S              seed the random source\n"
           "  --now YYYY-MM-DDTHH:MM:SS   set the local clock\n"
           "  --data-dir D          folder for the save file and logs\n"
           "  --lang L              device language (en_US, zh_CN, zh_TW, ja_JP, ko_KR, ru_RU)\n"
           "  --script FILE         timed input: lines 'FRAME command args'\n"
           "  --screenshot FILE     write a PNG of the last frame\n"
           "  --res DIR             resource folder (default: res/ beside the executable)\n"
           "  --content-overlay DIR resources in DIR replace same-named ones\n"
           "  --scene NAME          first scene to load\n"
           "  --level N             start level N directly\n"
           "  --edit N              open level N (or a new level N) in the path editor\n"
           "  --discard-autosave    with --edit: throw away the level's unsaved edit (a damaged one too)\n"
           "  --content-dir DIR     the source tree's content folder, where the editor saves levels\n"
           "  --dump-state FILE     write the level state as JSON at exit\n"
           "  --autoplay[=SKILL]    let the bot play: expert (default), good or casual\n"
           "  --fps                 window: log the achieved frame rate once a second\n"
           "  --ad=fail | --noad    host stand-in: fail adverts, or grant them at once\n"
           "  --record FILE         write the seed, the clock, the save and every input to FILE\n"
           "  --replay FILE         play a recording back (headless or in a window) to the same end\n";
}

// Returns false with error set at the first bad argument; fields filled by earlier arguments keep
// their new values. Asking for help only sets a flag, so "--help --bogus" still fails on the
// second word. error is left untouched on success.
bool AppOptions::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves the loop's own index, so the value is not read again as an option. The next word
        // is taken whatever it looks like: "--script --fps" makes "--fps" the file name. The
        // returned pointer refers to argv's storage.
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        long long v = 0;
        if (a == "--headless")
            headless = true;
        else if (a == "--autoplay")
            autoplay = true;
        else if (a.rfind("--autoplay=", 0) == 0) {
            autoplay = true;
            // 11 is the length of "--autoplay=", so "--autoplay=good" leaves "good". With nothing
            // after the equals sign the skill is empty and is refused below.
            autoplaySkill = a.substr(11);
            if (autoplaySkill != "expert" && autoplaySkill != "good" && autoplaySkill != "casual")
                return error = "--autoplay= needs expert, good or casual", false;
        } else if (a == "--ad=fail")
            adFail = true;
        else if (a == "--noad")
            noAd = true;
        else if (a == "--fps")
            fps = true;
        else if (a == "--help" || a == "-h")
            help = true;
        else if (a == "--frames") {
            const char* s = next("a number");
            if (!s) return false;
            // Zero is a valid count. The comma in these returns first assigns the message, then
            // yields false as the result.
            if (!ToInt(s, v) || v < 0) return error = "--frames needs a number >= 0", false;
            frames = v;
        } else if (a == "--seed") {
            const char* s = next("a number");
            if (!s) return false;
            // The range is checked while the value is still 64 bits wide; without that, 4294967296
            // would wrap to seed 0 in the cast.
            if (!ToInt(s, v) || v < 0 || v > 0xFFFFFFFFLL)
                return error = "--seed needs a number from 0 to 4294967295", false;
            seed = static_cast<uint32_t>(v);
            // Records that a seed was given, since "--seed 0" can't be told from the number alone.
            seedSet = true;
        } else if (a == "--level") {
            const char* s = next("a level number");
            if (!s) return false;
            if (!ToInt(s, v) || !LevelRules::IsLevelNumber(static_cast<int>(v)))
                return error =
                           "--level needs a level number (1-" + std::to_string(LevelRules::kMaxLevel) + ")",
                       false;
            level = static_cast<int>(v);
        } else if (a == "--now") {
            const char* s = next("a time");
            if (!s) return false;
            now = s;
        } else if (a == "--data-dir") {
            const char* s = next("a folder");
            if (!s) return false;
            dataDir = s;
        } else if (a == "--lang") {
            const char* s = next("a language");
            if (!s) return false;
            lang = s;
        } else if (a == "--script") {
            const char* s = next("a file");
            if (!s) return false;
            script = s;
        } else if (a == "--screenshot") {
            const char* s = next("a file");
            if (!s) return false;
            screenshot = s;
        } else if (a == "--res") {
            const char* s = next("a folder");
            if (!s) return false;
            resDir = s;
        } else if (a == "--content-overlay") {
            const char* s = next("a folder");
            if (!s) return false;
            // Each use adds a folder, in command-line order; for the options that hold a single
            // value, the last use wins.
            overlays.push_back(s);
        } else if (a == "--edit") {
            const char* s = next("a level number");
            if (!s) return false;
            if (!ToInt(s, v) || !LevelRules::IsLevelNumber(static_cast<int>(v)))
                return error =
                           "--edit needs a level number (1-" + std::to_string(LevelRules::kMaxLevel) + ")",
                       false;
            edit = static_cast<int>(v);
        } else if (a == "--discard-autosave") {
            discardAutosave = true;
        } else if (a == "--content-dir") {
            const char* s = next("a folder");
            if (!s) return false;
            contentDir = s;
        } else if (a == "--scene") {
            const char* s = next("a scene name");
            if (!s) return false;
            scene = s;
        } else if (a == "--record") {
            const char* s = next("a file");
            if (!s) return false;
            record = s;
        } else if (a == "--replay") {
            const char* s = next("a file");
            if (!s) return false;
            replay = s;
        } else if (a == "--save-journal") {
            const char* s = next("a file");
            if (!s) return false;
            saveJournal = s;
        } else if (a == "--dump-state") {
            const char* s = next("a file");
            if (!s) return false;
            dumpState = s;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // An empty string stands for "not given" in these checks, so an option passed with an empty
    // value counts as absent.
    if (!record.empty() && !replay.empty()) return error = "--record and --replay cannot be combined", false;
    if (!replay.empty() && !script.empty())
        return error = "--replay plays its own input; drop --script", false;
    if (!replay.empty() && !dataDir.empty())
        return error = "--replay starts from the save it recorded, in a scratch folder; drop --data-dir",
               false;
    return true;
}
