#pragma once
// SaveTip: a short line over every screen that tells the player their progress could not be saved
// (disk full, folder not writable). The game root reports failed saves through GameRoot::onSaveFailed;
// Install() connects that to Show. The tip lives on its own persistent overlay canvas above the panels,
// so it shows in whichever scene the player is; it takes no input. A tip raised while the game is in
// the background or without focus starts its time on screen only once the player is back.
#include <string>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

namespace mc {
class Node;
}

class SaveTip : public mc::Behaviour {
public:
    MC_COMPONENT(SaveTip)
    // Seconds the tip stays up once the player can see it.
    static constexpr float kShowSeconds = 3.0f;
    // Text key of the tip.
    static constexpr const char* kTextKey = "存档失败";
    // Node names (tests and scripts find the tip by them).
    static constexpr const char* kNodeName = "SaveTip";

    static void Install();
    // Shows the tip (making its node on first use); away: the game is not in front of the player now.
    static void Show(bool away);
    // The tip's component while it exists, else nullptr.
    static SaveTip* Current();
    bool Showing() const;
    const std::string& Text() const { return text_; }

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    void Raise(bool away);
    mc::Node* line_ = nullptr;
    std::string text_;
    float left_ = 0;
    bool away_ = false;
};
