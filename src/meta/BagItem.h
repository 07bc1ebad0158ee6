#pragma once
// BagItem: one prop entry of the bag's prop list (the "BagItem" template): the prop's picture and
// count, and a selection mark. Pressing it shows the prop in the bag's detail area.
#include <string>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "ui/UICalls.h"

namespace mc {
class Image;
class Node;
class Text;
}  // namespace mc
class GameBagPanel;

class BagItem : public mc::Behaviour {
public:
    MC_CALLABLE(BagItem)
    mc::Image* icon = nullptr;
    mc::Text* itemCount = nullptr;
    mc::Node* checkedImg = nullptr;  // selection mark
    mc::Node* skillFrame = nullptr;  // a frame of the layout, kept hidden

    int ItemId() const { return itemId; }
    int Count() const { return count; }
    // The display name's text key ("" for props without one).
    const std::string& PropName() const { return propName; }

    void Fields(mc::FieldVisitor& v) override;
    void InitItem(int itemId, int count, const std::string& propName, GameBagPanel* gameBagPanel);
    void Select();
    void SetCheck(bool state);

    static std::string GetPropName(const std::string& name);
    static std::string GetImgNameForType(const std::string& type);
    static std::string GetImgNameForId(int id);
    static void RegisterCalls();

private:
    int itemId = 0;
    int count = 0;
    std::string propName;
    mc::Ref<GameBagPanel> gameBagPanel;
};
