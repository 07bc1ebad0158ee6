/*
 * Builds the chapter list as a column of cards. Awake calls InitPanel, which creates the cards,
 * places each below the one before, lets each fill itself through ChapterItem::Init, and finally
 * sizes the container to the column.
 */
#include "meta/ChapterPanel.h"

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "frame/ResourceManager.h"
#include "meta/ChapterItem.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"
#include "ui/UIManager.h"

void ChapterPanel::RegisterCalls() {
    UICalls::Register<ChapterPanel>("close", &ChapterPanel::close);
}

void ChapterPanel::Fields(mc::FieldVisitor& v) {
    v.Link("ChapterContent_Transform", ChapterContent_Transform);
    v.Field("totalChapterNum", totalChapterNum);
}

void ChapterPanel::Awake() {
    UIBase::Awake();
    InitPanel();
}

void ChapterPanel::InitPanel() {
    if (!ChapterContent_Transform) return;
    // The cards stand in one column from the top of the content, which grows to hold them all.
    float y = -kCardGap;
    for (int index = 1; index <= totalChapterNum; ++index) {
        mc::Node* card = ResourceManager::Instance()->Instantiate("ChapterItem", ChapterContent_Transform);
        // A card that cannot be created ends the loop; the content is then sized for the cards
        // already made.
        if (!card) break;
        card->name = "ChapterItem";
        if (auto* rt = mc::RectTransform::Of(card)) {
            // Anchor and pivot both sit at the top centre, so y is the position of the card's top
            // edge.
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            rt->pivot = {0.5f, 1};
            rt->SetAnchoredPosition({0, y});
            y -= rt->Height() + kCardGap;
        }
        if (auto* item = card->GetComponent<ChapterItem>()) item->Init(index);
    }
    if (auto* content = mc::RectTransform::Of(ChapterContent_Transform)) {
        // y runs downwards from zero, so its negation is the height used. Two cards 200 high start
        // at -24 and -248 and leave y at -472, which gives 472 with a gap below the last card.
        content->SetSizeWithCurrentAnchors(1, -y);
        content->SetAnchoredPosition({0, 0});  // the list starts at the top of the view
    }
}

void ChapterPanel::close() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
    UIManager::Instance()->CloseUI(this);
}
