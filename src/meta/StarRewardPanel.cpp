/*
 * Writes the star box notice's title, tip and button text each time the panel is entered, after
 * the base class's own step, and closes it with the button sound on the registered call; image
 * names come from ItemTable.
 */
#include "meta/StarRewardPanel.h"

#include "engine/Node.h"
#include "meta/ItemTable.h"
#include "meta/MetaUi.h"

void StarRewardPanel::RegisterCalls() {
    UICalls::Register<StarRewardPanel>("close", &StarRewardPanel::close);
}

void StarRewardPanel::OnEnter() {
    ActionUIBase::OnEnter();
    MetaUi::SetText(node(), "TextTitle", MetaUi::Text("星星宝箱"));
    MetaUi::SetText(node(), "Tip", MetaUi::Text("收集20个星星开启宝箱"));
    MetaUi::SetText(node(), "BtnBuy/Text", MetaUi::Text("继续"));
}

void StarRewardPanel::close() {
    Close();
    MetaUi::ButtonSound();
}

std::string StarRewardPanel::GetImgNameForType(const std::string& type) {
    return ItemTable::ImgNameForType(type);
}
std::string StarRewardPanel::GetImgNameForId(int id) {
    return ItemTable::ImgNameForId(id);
}
