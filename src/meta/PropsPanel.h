#pragma once
// PropsPanel: the prop shop of a level, opened by the HUD on the page of a skill when its button is
// pressed with none of the prop left (the chain stands still meanwhile). Each page offers the prop for
// an advert (3 props) or for coins (1 or 3); a bought prop flies to the HUD's skills and is used at
// once. Closing the shop sets the chain rolling again.
#include <array>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "ui/UIBase.h"

namespace mc {
class Node;
class Text;
}  // namespace mc

class PropsPanel : public UIBase {
public:
    MC_PANEL(PropsPanel)
    std::vector<mc::Node*> allProps;  // one offer group per skill slot
    int selectIndex = 1;              // skill slot 1 to 4
    std::array<int, 4> skillNum{13, 14, 15, 16};
    std::array<std::string, 4> contentss{"消除屏幕中一半的球", "消除路径范围内的所有球", "",
                                         "落下多颗陨石，消除被砸中的所有球"};
    std::array<std::string, 4> contentAA{"闪电箭", "飓风", "", "陨石"};
    mc::Text* CoinNums_Text = nullptr;
    mc::Node* MaskPanel_Transform = nullptr;
    mc::Node* flyeffect_Transform = nullptr;

    // Props an advert gives, and the coin offers: offer 1 gives one, later offers three.
    static constexpr int kAdvertProps = 3;
    // The flight of a bought prop: grow, fly to the skills, shrink; the skill fires when it lands.
    static constexpr float kGrowSeconds = 0.2f, kFlySeconds = 0.9f, kShrinkSeconds = 0.1f;
    static constexpr float kGrowScale = 1.3f;
    static constexpr float kUseDelay = 1.2f;

    void Fields(mc::FieldVisitor& v) override;
    void OnEnter() override;

    void OpenPanel(int index);
    void Fresh();
    void Button_CLose();
    void Buy();
    void close();

    static std::string GetImgNameForType(const std::string& type);
    static std::string GetImgNameForId(int id);
    static void RegisterCalls();

private:
    void BuyWithCoins(int price, int nums);
    void BuyWithAdvert();
    void GetSkill();
    mc::Routine Cor_UseSkill(int slot);
    void SetCoins();
};
