#pragma once
// ScreenTip: a short line over every screen for faults the player must hear of: progress that could
// not be saved (disk full, folder not writable; the game root reports it through
// GameRoot::onSaveFailed) and a level that could not be built (back on the map, lives given back;
// RootCalls::onLevelBroken). Install() connects both. The tip lives on its own persistent overlay
// canvas above the panels, so it shows in whichever scene the player is; it takes no input. A tip raised
// while the game is in the background or without focus starts its time on screen only once the player
// is back.
#include <string>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

namespace mc {
class Node;
}

class ScreenTip : public mc::Behaviour {
public:
    MC_COMPONENT(ScreenTip)
    // Seconds the tip stays up once the player can see it.
    static constexpr float kShowSeconds = 3.0f;
    // Text keys of the tips.
    static constexpr const char* kSaveFailedKey = "存档失败";
    static constexpr const char* kLevelBrokenKey = "关卡加载失败";
    // Name of the tip's root node.
    static constexpr const char* kNodeName = "ScreenTip";

    static void Install();
    // Shows the text of textKey (making the tip's node on first use); away: the game is not in front of
    // the player now.
    static void Show(const std::string& textKey, bool away);
    // The tip's component while it exists, else nullptr.
    static ScreenTip* Current();
    bool Showing() const;
    const std::string& Text() const { return text_; }

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    void Raise(const std::string& textKey, bool away);
    mc::Node* line_ = nullptr;
    std::string text_;
    float left_ = 0;
    bool away_ = false;
};
