#pragma once
// PetMainPanel: the pets, opened from the hall's pet button. Shows the three pets (the first is the
// one in use; the other two are always shown locked with their skill), the level and experience of
// the pet in use from the level curve, and four food slots that feed it. At levels 10, 20 and 30 the
// pet takes no food until its rank-up is bought with coins; level 40 is the top. Made once per hall
// and cached; the shown pet is kept between openings.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "ui/UIBase.h"

namespace mc {
class Image;
class Node;
class Skeleton;
class Text;
}  // namespace mc
struct PetUpLevel;

class PetMainPanel : public UIBase {
public:
    MC_PANEL(PetMainPanel)
    struct ReturnValue {
        int lv = 0;
        std::string sliderText;
        float sliderVal = 0;
    };

    int currentPetId = 0;  // shown pet, 0 to 2
    bool canFeed = true;   // clear while a feeding flies
    bool canClick = true;  // clear while a tip shows
    mc::Text* MoneyText_Text = nullptr;
    mc::Node* PetContent_Transform = nullptr;  // child k is the entry of pet k
    mc::Node* Display_Transform = nullptr;     // the pet view, with "SkillImg" and "Lock"
    mc::Node* UnLock_Transform = nullptr;
    mc::Node* Lock_Transform = nullptr;
    mc::Text* LvText_Text = nullptr;
    mc::Text* PetName_Text = nullptr;
    mc::Image* LevelLogo_Image = nullptr;
    mc::Text* jingyantext_Text = nullptr;  // its parent is the experience bar group
    mc::Image* JingyanValue_Image = nullptr;
    mc::Node* JingyanItemArea_Transform = nullptr;  // child i is food slot i
    mc::Skeleton* petSkeleton = nullptr;
    std::vector<std::string> skeletonDataAssets;  // per pet
    mc::Skeleton* shengjiSkeleton = nullptr;      // level-up and rank-up effect
    std::vector<std::string> levelLogos;          // rank badges 0 to 4
    mc::Node* mouthPos = nullptr;

    static constexpr int kMaxLevel = 40;
    // The food slots: prop and experience per feeding.
    static constexpr std::array<std::pair<int, int>, 4> kFoods{{{2, 10}, {3, 20}, {5, 30}, {4, 50}}};
    static constexpr int kRankPrice = 1000;  // per ten levels
    static constexpr float kFlySeconds = 0.5f, kFeedPause = 0.1f;
    static constexpr float kEffectSeconds = 1, kTipSeconds = 1;

    void Fields(mc::FieldVisitor& v) override;
    void OnEnter() override;

    ReturnValue ComputePetLevel(int petId);
    void FreshPanel(int index);
    void FeedPet(int index);
    void UpPetRank();
    void SwitchPet(int index);
    void LeftBtn();
    void RightBtn();
    void SwitchPetSkeletonDaiji(int index);
    void FreshMoney();
    void OpenPanel_GetCoin();
    void close();

    // Sort order of the level curve: highest level first.
    static int Max(const PetUpLevel& x, const PetUpLevel& y);
    // The prop and experience of a food slot; prop 0 and no experience outside the slots.
    static std::pair<int, int> FoodOf(int slot);
    static bool IsRankGate(int lv) { return lv == 10 || lv == 20 || lv == 30; }
    static std::string GetImgNameForType(const std::string& type);
    static std::string GetImgNameForId(int id);
    static void RegisterCalls();

private:
    void ShowShengjiAnim();
    void ShowShengjieAnim();
    void ShowTips(const std::string& text);
    mc::Routine Cor_Effect(std::string animation, int track);
    mc::Routine DelaySetShengji(int index, int propId);
    mc::Routine Cor_Tips(std::string text);
    int ExpOfLevel(int level, bool& found) const;
    int PropCount(int propId) const;
    void SetBar(const std::string& text, float fill);
    void SetBadge(int rank);
};
