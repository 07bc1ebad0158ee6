#pragma once
// MetaUi: the small steps every meta-game panel repeats on its layout: find a part by name, set its
// text, picture, fill or visibility (each does nothing when the part is missing, so a layout without
// an optional part still works), localised texts, the button sound, the rewarded-advert protocol, and
// calls into the hall panel, which these panels know by its name only.
#include <functional>
#include <string>

namespace mc {
class Button;
class Node;
class Object;
}  // namespace mc
class UIBase;

class MetaUi {
public:
    static mc::Node* Find(mc::Node* root, const std::string& path);
    static void SetText(mc::Node* n, const std::string& text);
    static void SetText(mc::Node* root, const std::string& path, const std::string& text);
    // Sets the picture; with nativeSize the part takes the picture's size.
    static void SetSprite(mc::Node* n, const std::string& sprite, bool nativeSize = false);
    static void SetPartSprite(mc::Node* root, const std::string& path, const std::string& sprite,
                              bool nativeSize = false);
    static void SetActive(mc::Node* root, const std::string& path, bool on);
    // A progress part: a slider's value, else a filled image's fill amount.
    static void SetFill(mc::Node* n, float f);
    static mc::Button* ButtonOf(mc::Node* root, const std::string& path);
    // The button's listeners replaced by one.
    static void Rebind(mc::Button* b, std::function<void()> onClick);
    static std::string Text(const std::string& key);
    // The same for a key that may be empty (an item without a name): "" then, without a log line.
    static std::string KeyText(const std::string& key);
    static void ButtonSound();

    // Opens a panel by class name.
    static UIBase* Open(const std::string& panel);
    // Calls a method of the hall panel ("FreshRedDotState", "Fresh") when the hall is there.
    static bool CallHall(const std::string& method);

    // A rewarded advert: with the root's noad flag the reward at once, else the "ad_click" notice and
    // the reward registered under name; a late answer after owner has gone runs nothing.
    static void RewardedAdvert(const std::string& name, std::function<void()> reward, mc::Object* owner);
    // The analytics event of a screen that shows an advert button.
    static void AdButtonShown();
};
