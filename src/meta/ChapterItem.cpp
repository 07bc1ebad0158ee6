/*
 * Fills one chapter card from the chapter's index and the player's record. Init works out the
 * level range, and from it follow the lock, the button and the star count. Pressing the button
 * sends the hall to the chapter and then closes the list that holds the card.
 */
#include "meta/ChapterItem.h"

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "frame/GameRoot.h"
#include "frame/SaturatingInt.h"
#include "meta/ChapterPanel.h"
#include "meta/GameHallPanel.h"
#include "ui/LanguageManager.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"
#include "ui/UIManager.h"

void ChapterItem::Fields(mc::FieldVisitor& v) {
    v.Link("topText", topText);
    v.Link("levelText", levelText);
    v.Link("progressText", progressText);
    v.Link("lockImg", lockImg);
    v.Link("enterBtn", enterBtn);
    v.Link("bgIcon", bgIcon);
    v.Link("slider", slider);
}

std::string ChapterItem::ParseNum(int num) {
    return GameHallPanel::ParseNum(num);
}

void ChapterItem::Init(int index) {
    // With 20 levels in a chapter, index 1 covers levels 1 to 20 and index 3 covers 60 - 19 = 41
    // to 60.
    const int first = GameHallPanel::kChapterLevels * index - (GameHallPanel::kChapterLevels - 1);
    const int last = GameHallPanel::kChapterLevels * index;
    LanguageManager* lang = LanguageManager::Instance();
    // The chapter's own name, as the map bar shows it.
    if (topText) topText->SetText(lang->GetString(GameHallPanel::ChapterNameKey(index)));
    if (levelText)
        levelText->SetText(lang->GetString("关卡") + std::to_string(first) + "-" + std::to_string(last));

    const ::LocalData& d = GameRoot::Instance()->LocalData();
    // A chapter opens when the highest level reaches its first one: chapter 2 is locked at 20 and
    // open at 21.
    const bool locked = d.maxLevel < first;
    if (lockImg) lockImg->SetActive(locked);
    if (enterBtn) {
        // Clearing first keeps a second Init from stacking another action for an earlier index.
        enterBtn->onClick.RemoveAllListeners();
        enterBtn->node()->SetActive(!locked);
        if (!locked)
            enterBtn->onClick.AddListener([this, index] {
                SoundManager::Instance()->PlayVoice(SoundType::button);
                if (auto* hall = UIManager::Instance()->UIisExist<GameHallPanel>()) hall->EnterLevel(index);
                // The list is found through the card's own parents, and closing it comes last,
                // after the hall has been told the chapter.
                if (auto* list = node()->GetComponentInParent<ChapterPanel>()) list->close();
            });
    }
    if (bgIcon) bgIcon->SetSprite("photo_" + ParseNum(index));

    int stars = 0;
    for (const LevelStar& s : d.levelStars)
        if (s.level >= first && s.level <= last) stars = AddSaturated(stars, s.starNum);
    if (progressText) progressText->SetText(std::to_string(stars) + "/" + std::to_string(kChapterStars));
    // Out of 60 stars, 45 set the bar to 0.75; the value is set without notifying the slider's
    // listeners.
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(stars) / kChapterStars);
}
