#pragma once
// The meta-game panels on the real content: boots the title (save record and tables read), lets a test
// shape the record and loads the hall, then opens panels through the panel manager as the hall's
// buttons do. By default the hall starts quiet: today's daily reward counts as taken and the piggy
// bank's first-visit offer as made, so no panel opens by itself.
#include <functional>
#include <string>

#include "UiFixture.h"
#include "frame/LocalData.h"
#include "ui/UIManager.h"

class Meta2Fixture : public UiFixture {
protected:
    void SetUp() override;

    void EnterHall(const std::function<void(LocalData&)>& shape = {}, bool quiet = true);
    // Boots the title, shapes the record and starts that level; the level has run a few seconds (its
    // first balls are in) when this returns. False when the level's HUD bridge is not built.
    bool EnterLevel(int level, const std::function<void(LocalData&)>& shape = {});
    LocalData& Record();
    template <class T>
    T* Open() {
        T* p = UIManager::Instance()->OpenUI<T>();
        Step(1);
        return p;
    }
    template <class T>
    T* Existing() {
        return UIManager::Instance()->UIisExist<T>();
    }
    // Parts under a root, by name or path.
    mc::Node* Part(mc::Node* root, const std::string& path);
    std::string TextIn(mc::Node* root, const std::string& path);
    std::string SpriteIn(mc::Node* root, const std::string& path);
    bool ShownIn(mc::Node* root, const std::string& path);
    // Clicks the button under root (false when missing or not interactable).
    bool PressIn(mc::Node* root, const std::string& path);
    int Coins();
    int PropCount(int propId);
    // Writes MC_META2_SHOTS/<name>.png when that variable names a folder (to look at the layouts).
    void Shot(const std::string& name);
};
