#pragma once
// ChapterPanel: the chapter list of the hall, one ChapterItem card per chapter. The cards are made once,
// when the panel is created, so their locks and stars are those of that moment; a card of an unlocked
// chapter shows that chapter on the hall's map and closes the list.
#include "ui/UIBase.h"

namespace mc {
class Node;
}

class ChapterPanel : public UIBase {
public:
    MC_PANEL(ChapterPanel)
    mc::Node* ChapterContent_Transform = nullptr;  // the cards' container (a scroll view's content)
    int totalChapterNum = 10;

    // Gap between the cards, and above the first, in layout units.
    static constexpr float kCardGap = 24;

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;
    void InitPanel();
    void close();

    static void RegisterCalls();
};
