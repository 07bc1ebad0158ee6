/*
 * Picks the notice's text from the player's highest level each time the panel is entered, so
 * progress made since the last opening shows.
 */
#include "meta/UnLockPanel.h"

#include "engine/Node.h"
#include "frame/GameRoot.h"
#include "meta/ItemTable.h"
#include "meta/MetaUi.h"

void UnLockPanel::RegisterCalls() {
    UICalls::Register<UnLockPanel>("close", &UnLockPanel::close);
}

std::string UnLockPanel::TipKey(int maxLevel) {
    // The bounds are exclusive: 4 gives the notice for 5, 5 already gives the one for 15, and
    // everything from 15 up gives the one for 30.
    if (maxLevel < 5) return "关卡5开启";
    if (maxLevel < 15) return "关卡15开启";
    return "关卡30开启";
}

void UnLockPanel::OnEnter() {
    ActionUIBase::OnEnter();
    MetaUi::SetText(node(), "Tip", MetaUi::Text(TipKey(GameRoot::Instance()->LocalData().maxLevel)));
}

void UnLockPanel::close() {
    Close();
}

std::string UnLockPanel::GetImgNameForType(const std::string& type) {
    return ItemTable::ImgNameForType(type);
}
std::string UnLockPanel::GetImgNameForId(int id) {
    return ItemTable::ImgNameForId(id);
}
