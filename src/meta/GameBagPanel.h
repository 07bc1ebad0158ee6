#pragma once
// GameBagPanel: the bag, opened from the hall's bag button. Three tabs: the props the player holds
// (with a detail area), the shooter skins and the head pictures (each shown, and equipped with "use"
// when owned). The prop list is made from the record at every opening; the cosmetic lists at the
// first visit of their tab. Made once per hall and cached.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "ui/ActionUIBase.h"

namespace mc {
class Image;
class Node;
class Text;
}  // namespace mc
class BagItem;
class CommonItem;

class GameBagPanel : public ActionUIBase {
public:
    MC_PANEL(GameBagPanel)
    int currentIndex = 1;  // 1 props, 2 shooter skins, 3 head pictures
    int currentSelectFashetaiId = 1;
    int currentTouxiangId = 1;
    bool isInit = false;
    std::vector<mc::Ref<BagItem>> bagItems;
    std::vector<mc::Ref<CommonItem>> fashetaiItems;
    std::vector<mc::Ref<CommonItem>> touxiangItems;
    std::vector<std::string> fashetaiImgs;  // one per shooter entry
    std::vector<std::string> touxiangImgs;  // one per head-picture entry
    mc::Node* BagList_Transform = nullptr;
    mc::Node* ShooterList_Transform = nullptr;
    mc::Node* HeadImgList_Transform = nullptr;
    mc::Text* PropName_Text = nullptr;
    mc::Text* PropContext_Text = nullptr;
    mc::Text* PropNums_Text = nullptr;
    mc::Image* PropImg_Image = nullptr;
    mc::Text* ShooterText_Text = nullptr;
    mc::Image* fashetaimg_Image = nullptr;
    mc::Text* HeadText_Text = nullptr;
    mc::Image* HeadImgs_Image = nullptr;
    mc::Node* BtnUse_Transform = nullptr;
    mc::Node* UseTip_Transform = nullptr;
    mc::Text* fashetacontext_Text = nullptr;

    void Fields(mc::FieldVisitor& v) override;
    void OnEnter() override;

    void InitGameBag();
    void FreshGameBag();
    void BagSelect(int index);
    void SelectBagItem(int id);
    // The text key of the detail area's description of an item (its name when it has no text of its own).
    static std::string DescriptionKeyForId(int id);
    void SelectFasheTai(int currentIndex);
    void SelectTouxiang(int currentIndex);
    void Button_Use();
    // The state line under a cosmetic's name (node name `line`).
    void ShowCosmeticState(const std::string& line, bool owned, bool equipped);
    void use();
    void close();

    static std::string GetPropName(const std::string& name);
    static std::string GetImgNameForType(const std::string& type);
    static std::string GetImgNameForId(int id);
    static void RegisterCalls();

private:
    // The tab's page shows and its tab button lights; the others not.
    void ShowTab(int index);
    void ShowProp(int id, int count, const std::string& nameKey);
    void BuildPropList();
};
