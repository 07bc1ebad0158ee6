#pragma once
// The level's calls into the HUD (GameMainPanel), the revive and lose screens (GameContinuePanel,
// GameLosePanel), the sound manager, the panel manager and the beginner guide, in one place. Each call
// is recorded and then handed to the installed backend: the game installs HudBackendUi, which makes
// the real calls; without one (unit tests, tools) the level runs on the record alone, which also
// keeps the score.
#include <string>
#include <vector>

#include "balls/BallBuff.h"
#include "engine/Math.h"

class HudCalls {
public:
    // GameMainPanel.SetCurrentScore(value, startPos): points with the score effects.
    static void SetCurrentScore(float value, mc::Vec3 startPos);
    // GameMainPanel.CurrentScore, read and written directly (end bonus, combo bonus).
    static float CurrentScore();
    static void AddCurrentScore(float value);
    static void GetQingting(mc::Vec3 targetPos);
    static void PlayBuffAnim(BallBuff buff);
    static void StopTimeStamp();
    static void HideUI();
    static void Win(float delaytime);
    // The goal "clear all balls" shows a full progress slider.
    static void SetProgressFull();
    // UIManager.OpenUI<GameMainPanel>.
    static void OpenGameMainPanel();
    // UIManager.OpenUI<GameContinuePanel>: the revive offer.
    static void OpenContinuePanel();
    // UIManager.OpenUI<GameLosePanel> then Show(level).
    static void ShowLosePanel(int level);
    // SoundManager.PlayVoice / PlayBgm with the clip names of SoundType.
    static void PlayVoice(const std::string& clip);
    static void PlayBgm(const std::string& clip);
    // GuideManager.TriggerGuide.
    static void TriggerGuide();

    // What the level asked for since the last reset.
    struct Journal {
        float score = 0;
        int continueOffers = 0;
        int loseShown = 0;
        int loseLevel = 0;
        int wins = 0;
        float winDelay = 0;
        int qingting = 0;
        int timeStops = 0;
        std::vector<BallBuff> buffs;
        std::vector<std::string> voices;
        std::vector<float> scorePops;  // values given to SetCurrentScore, in order
    };
    static Journal& Log();
    static void Reset();

    // The screens behind the calls.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void SetCurrentScore(float value, mc::Vec3 startPos) = 0;
        // The HUD's own score; a backend without a HUD answers false.
        virtual bool CurrentScore(float& out) = 0;
        virtual void AddCurrentScore(float value) = 0;
        virtual void GetQingting(mc::Vec3 targetPos) = 0;
        virtual void PlayBuffAnim(BallBuff buff) = 0;
        virtual void StopTimeStamp() = 0;
        virtual void HideUI() = 0;
        virtual void Win(float delaytime) = 0;
        virtual void SetProgressFull() = 0;
        virtual void OpenGameMainPanel() = 0;
        virtual void OpenContinuePanel() = 0;
        virtual void ShowLosePanel(int level) = 0;
        virtual void PlayVoice(const std::string& clip) = 0;
        virtual void PlayBgm(const std::string& clip) = 0;
        virtual void TriggerGuide() = 0;
    };
    // The backend is not owned; nullptr goes back to the record alone.
    static void SetBackend(Backend* backend);
    static Backend* GetBackend();
};

// Clip names of the sound manager's SoundType.
namespace SoundClips {
inline constexpr const char* gamebgm1 = "marble-Battle-BGM";
inline constexpr const char* shootball2 = "发射球1";
inline constexpr const char* hit1 = "Hit-1";
inline constexpr const char* lightbomb = "光爆";
inline constexpr const char* lightbomb2 = "item_special_bomb";
inline constexpr const char* thunderArrow = "闪电箭";
inline constexpr const char* jiansu_buff = "slow";
inline constexpr const char* stop_buff = "stop音效";
inline constexpr const char* reverse_buff = "back";
inline constexpr const char* pathscore = "pathway score";
inline constexpr const char* wind = "飓风";
inline constexpr const char* yunshi = "火球";
}  // namespace SoundClips
