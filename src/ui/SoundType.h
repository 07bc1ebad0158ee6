#pragma once
// SoundType: the names of the game's clips (music loops and effects), as the resources name them.
// Every screen and level part plays sounds through these names; AllNames() lists them for checks.
#include <string>
#include <vector>

// Gives the game's sound clips their names in code: a caller passes one of these constants to the
// sound manager, as the title screen does, instead of writing the clip's text itself. The values
// are keys rather than text to show, so some are Chinese, some hold spaces, and each must match
// its resource letter for letter, including case. The constants are inline, so all files that
// include the header share one string object for each name.
class SoundType {
public:
    // Music.
    static inline const std::string bgm = "marble-main-BGM";
    static inline const std::string bgmTitle = "主界面BGM1";
    static inline const std::string gamebgm1 = "marble-Battle-BGM";
    // Effects.
    static inline const std::string button = "按键1";
    static inline const std::string shootball1 = "发射球";
    static inline const std::string shootball2 = "发射球1";
    static inline const std::string gamewin = "6游戏胜利";
    static inline const std::string gamefail = "stg_toon_blast_level_failed";
    // The digit in the constant's name is the one that ends the clip's name, and the run goes from
    // 2 to 9 without a 1.
    static inline const std::string lianxiao2 = "14.2连消2";
    static inline const std::string lianxiao3 = "14.2连消3";
    static inline const std::string lianxiao4 = "14.2连消4";
    static inline const std::string lianxiao5 = "14.2连消5";
    static inline const std::string lianxiao6 = "14.2连消6";
    static inline const std::string lianxiao7 = "14.2连消7";
    static inline const std::string lianxiao8 = "14.2连消8";
    static inline const std::string lianxiao9 = "14.2连消9";
    static inline const std::string hit1 = "Hit-1";
    static inline const std::string hit2 = "Hit-2";
    static inline const std::string hit3 = "Hit-3";
    static inline const std::string hit4 = "Hit-4";
    static inline const std::string lightbomb = "光爆";
    static inline const std::string lightbomb2 = "item_special_bomb";
    static inline const std::string thunderArrow = "闪电箭";
    static inline const std::string jiansu_buff = "slow";
    static inline const std::string stop_buff = "stop音效";
    static inline const std::string reverse_buff = "back";
    static inline const std::string pathscore = "pathway score";
    static inline const std::string levelcleared = "level cleared";
    static inline const std::string yanhua = "firework";
    static inline const std::string wind = "飓风";
    static inline const std::string yunshi = "火球";

    // Every name above, music first.
    static std::vector<std::string> AllNames() {
        // Builds a new vector of copies on each call. The list is kept by hand, so a constant
        // added above must be added here too or a check that walks the list will miss it.
        return {bgm,        bgmTitle,     gamebgm1,    button,    shootball1,   shootball2, gamewin,
                gamefail,   lianxiao2,    lianxiao3,   lianxiao4, lianxiao5,    lianxiao6,  lianxiao7,
                lianxiao8,  lianxiao9,    hit1,        hit2,      hit3,         hit4,       lightbomb,
                lightbomb2, thunderArrow, jiansu_buff, stop_buff, reverse_buff, pathscore,  levelcleared,
                yanhua,     wind,         yunshi};
    }
};
