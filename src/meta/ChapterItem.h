#pragma once
// ChapterItem: one card of the chapter list: the chapter's name, picture and level range, its stars out
// of 60, and either a lock or the button that shows the chapter on the hall's map.
#include <string>

#include "engine/ComponentRegistry.h"

namespace mc {
class Button;
class Image;
class Node;
class Slider;
class Text;
}  // namespace mc

class ChapterItem : public mc::Behaviour {
public:
    MC_COMPONENT(ChapterItem)
    mc::Text* topText = nullptr;
    mc::Text* levelText = nullptr;
    mc::Text* progressText = nullptr;
    mc::Node* lockImg = nullptr;
    mc::Button* enterBtn = nullptr;
    mc::Image* bgIcon = nullptr;
    mc::Slider* slider = nullptr;

    // Stars a chapter can give: 20 levels of 3.
    static constexpr int kChapterStars = 60;

    void Fields(mc::FieldVisitor& v) override;
    // Fills the card of chapter index (from 1).
    void Init(int index);
    static std::string ParseNum(int num);
};
