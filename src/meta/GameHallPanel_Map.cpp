// GameHallPanel: the level map of one chapter (buttons, stars, tiles, the highest-level marker) and
// the chapter arrows.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "frame/CommonExtension.h"
#include "frame/GameRoot.h"
#include "frame/ResourceManager.h"
#include "meta/GameHallPanel.h"
#include "ui/LanguageManager.h"
#include "ui/PreLevelPanel.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"
#include "ui/UIManager.h"

namespace {
// Draws one chapter of the level map from the save record and moves between chapters.
// currentChapter is the shared state: whoever changes it must then run AddListenerToBtn, which
// redraws buttons, stars and tiles, and RefreshArrow, which redraws the title and arrows. Awake
// ends up at the highest level's button, while a change of chapter goes back to the left edge. A
// press on an unlocked button hands its level number to PreLevelPanel.
const char* const kUnlockedButton = "level_item1";
const char* const kLockedButton = "btn_putong_3";
const char* const kStarOn = "img_star_01";
const char* const kStarOff = "img_star_01_hui";

// A null node or one without an Image is ignored, so callers can pass layout children unchecked.
void SetSprite(mc::Node* n, const std::string& sprite) {
    if (auto* img = n ? n->GetComponent<mc::Image>() : nullptr) img->SetSprite(sprite);
}

// Takes the first entry for the level; a level without an entry counts as 0 stars, which draws all
// its stars grey.
int StarsOf(const ::LocalData& d, int level) {
    for (const LevelStar& s : d.levelStars)
        if (s.level == level) return s.starNum;
    return 0;
}
}  // namespace

// Pads to two digits for the tile picture names: 3 becomes "03", 10 stays "10".
std::string GameHallPanel::ParseNum(int num) {
    return num < 10 ? "0" + std::to_string(num) : std::to_string(num);
}

void GameHallPanel::InitScrollContent() {
    // Wider screens see more of the map at once, so the content is shorter by the extra view width.
    const float w = static_cast<float>(mc::Device::ScreenWidth());
    const float h = static_cast<float>(mc::Device::ScreenHeight());
    // A height of 0 would divide by zero, so the 16:9 shape stands in for it.
    const float aspect = h > 0 ? w / h : 1920.0f / 1080.0f;
    // At 1920 x 1080 this gives 5740 - 1920 = 3820. At 2400 x 1080 the view is 480 wider and the
    // content comes to 3340.
    currentvalueX = 3820.0f + 1920.0f - 1080.0f * aspect;
    if (auto* rt = mc::RectTransform::Of(MapContent_Transform))
        rt->SetSizeWithCurrentAnchors(0, currentvalueX);
}

void GameHallPanel::ScrollToMaxLevel() {
    auto* content = mc::RectTransform::Of(MapContent_Transform);
    auto* view = content ? mc::RectTransform::Of(MapContent_Transform->Parent()) : nullptr;
    if (!view || mapContanier.empty()) return;
    // The button's place within the chapter, from 0: level 45 in chapter 3 gives 45 - 40 - 1 = 4.
    // The clamp keeps a level outside the chapter on the first or last button, so the index stays
    // inside the list.
    const int index =
        std::clamp(GameRoot::Instance()->LocalData().maxLevel - kChapterLevels * (currentChapter - 1) - 1, 0,
                   static_cast<int>(mapContanier.size()) - 1);
    auto* button = mc::RectTransform::Of(mapContanier[static_cast<size_t>(index)]);
    if (!button) return;
    // The button's centre, measured from the content's left edge in the content's own units (the
    // buttons stand on the tiles, so their place in the content comes from the layout, not a share
    // of the content's width).
    button->SyncChain();
    mc::Vec3 corners[4];
    button->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
    const mc::Vec3 centre = MapContent_Transform->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
    // The local x counts from the content's pivot; adding the pivot's share of the width makes it
    // count from the left edge. With pivot 0.5 and width 3820, x = -1000 becomes 910.
    const float fromLeft = centre.x + content->pivot.x * content->Width();
    const float viewWidth = view->Width();
    // With a view of 1920 and content of 3820 the range is -1900 to 0. A button at 2500 gives 960
    // - 2500 = -1540 and is centred; one at 300 gives 660 and stops at 0. The inner min keeps the
    // lower bound from passing 0 when the content is narrower than the view, since std::clamp
    // needs its bounds in order.
    const float leftEdge =
        std::clamp(viewWidth * 0.5f - fromLeft, std::min(0.0f, viewWidth - content->Width()), 0.0f);
    content->SetAnchoredPosition(
        {leftEdge + content->pivot.x * content->Width(), content->AnchoredPosition().y});
}

// The marker is hidden first because the chapter about to be drawn may not hold the highest level;
// it is shown again only when that level's button comes up.
void GameHallPanel::AddListenerToBtn() {
    if (mc::Node* marker = maxLevel.get()) marker->SetActive(false);
    if (mapContanier.empty()) return;
    const ::LocalData& d = GameRoot::Instance()->LocalData();
    // The same buttons serve every chapter. Without this, a button would keep the levels of
    // chapters shown before, and one that is now locked would still open them.
    for (mc::Node* b : mapContanier)
        if (auto* button = b ? b->GetComponent<mc::Button>() : nullptr) button->onClick.RemoveAllListeners();

    for (size_t i = 0; i < mapContanier.size(); ++i) {
        mc::Node* b = mapContanier[i];
        if (!b) continue;
        // Level numbers run on across chapters: in chapter 3 the first button is 0 + 60 - 19 = 41
        // and the last is 19 + 60 - 19 = 60.
        const int n = static_cast<int>(i) + kChapterLevels * currentChapter - (kChapterLevels - 1);
        if (mc::Node* num = CommonExtension::FindAll(b, "LevelNum"))
            if (auto* t = num->GetComponent<mc::Text>()) t->SetText(std::to_string(n));
        mc::Node* stars = b->FindChild("LevelStars");
        const bool locked = n > d.maxLevel;
        SetSprite(b, locked ? kLockedButton : kUnlockedButton);
        if (stars)
            for (mc::Node* s : stars->Children()) SetSprite(s, locked ? kStarOff : kStarOn);
        // A locked button gets its number and pictures but no listener, so a press on it opens
        // nothing.
        if (locked) continue;
        if (auto* button = b->GetComponent<mc::Button>())
            button->onClick.AddListener([n] {
                SoundManager::Instance()->PlayVoice(SoundType::button);
                if (auto* p = UIManager::Instance()->OpenUI<PreLevelPanel>()) p->Open(n);
            });
        if (n == d.maxLevel) {
            // Made once; the highest level is always the same button, so later refreshes only show it.
            if (firest)
                if (mc::Node* marker = ResourceManager::Instance()->Instantiate("MaxLevelRoot", b)) {
                    marker->name = "MaxLevelRoot";
                    marker->SetAsFirstSibling();  // over the button picture, under its number and stars
                    maxLevel = marker;
                }
            // Making the marker is tried once, even if it yields no node; the check below then
            // finds maxLevel empty and shows nothing.
            firest = false;
            if (mc::Node* marker = maxLevel.get()) marker->SetActive(true);
        }
    }

    // Picture names follow the order of the children, counted from 1, so chapter 3 begins with
    // "map_03_01". Reordering the tiles in the layout would shuffle the map.
    if (MapContent_Transform) {
        const std::string chapter = ParseNum(currentChapter);
        int j = 0;
        for (mc::Node* tile : MapContent_Transform->Children())
            SetSprite(tile, "map_" + chapter + "_0" + std::to_string(++j));
    }

    // This pass has the last word on the stars, replacing what the loop above put there with the
    // record's count.
    for (size_t i = 0; i < mapContanier.size(); ++i) {
        mc::Node* b = mapContanier[i];
        mc::Node* stars = b ? b->FindChild("LevelStars") : nullptr;
        if (!stars) continue;
        const int n = static_cast<int>(i) + kChapterLevels * currentChapter - (kChapterLevels - 1);
        const int s = StarsOf(d, n);
        // With 2 stars, k = 0 and k = 1 are lit and k = 2 is grey.
        for (int k = 0; k < stars->ChildCount(); ++k)
            SetSprite(stars->Child(k), s >= k + 1 ? kStarOn : kStarOff);
    }
}

// The chapter is stored first because both refresh calls read it.
void GameHallPanel::ChangeChapter(int chapter) {
    currentChapter = chapter;
    AddListenerToBtn();
    RefreshArrow();
    SoundManager::Instance()->PlayVoice(SoundType::button);
    if (mc::Node* view = Find("Scroll View"))
        if (auto* sr = view->GetComponent<mc::ScrollRect>()) {
            // The movement is stopped before the position is set, or a swipe still running would
            // carry the map away from the left edge, where the chapter's first levels are. The
            // vertical position is kept.
            sr->StopMovement();
            sr->SetNormalizedPosition({0, sr->VerticalNormalizedPosition()});
        }
}

// Runs after every change of chapter, so the listeners are replaced rather than added; otherwise
// one press would move several chapters.
void GameHallPanel::RefreshArrow() {
    ShowChapterName();
    CommonExtension::SetActive(BackArrow_Transform, currentChapter != 1);
    CommonExtension::SetActive(forwardArrow_Transform, currentChapter != kChapterCount);
    if (auto* back = BackArrow_Transform ? BackArrow_Transform->GetComponent<mc::Button>() : nullptr) {
        back->onClick.RemoveAllListeners();
        back->onClick.AddListener([this] {
            // Hidden in chapter 1; the check keeps a press from any other source from leaving the map.
            if (currentChapter > 1) ChangeChapter(currentChapter - 1);
        });
    }
    if (auto* forward =
            forwardArrow_Transform ? forwardArrow_Transform->GetComponent<mc::Button>() : nullptr) {
        forward->onClick.RemoveAllListeners();
        forward->onClick.AddListener([this] {
            // Chapter 4 still leads to 5, but a press in chapter 5 or later gives the notice. The
            // arrow stays visible up to chapter 9 so that there is something to press for it.
            if (currentChapter > kLastOpenChapter - 1) {
                ShowTipsCommon(LanguageManager::Instance()->GetString("敬请期待"));
                return;
            }
            ChangeChapter(currentChapter + 1);
        });
    }
}

std::string GameHallPanel::ChapterNameKey(int chapter) {
    // Chapters past the named ones keep the last name, as the level-start screen does.
    static const char* const kNames[] = {"阳光海滩", "精灵之森", "沼泽秘境", "沙漠冒险", "古城遗迹"};
    // Chapter 7 gives index 6, held to 4, the fifth name; a number below 1 gets the first.
    const int last = static_cast<int>(std::size(kNames)) - 1;
    return kNames[std::clamp(chapter - 1, 0, last)];
}

// The number is the real chapter even where the name repeats, so chapters 5 and 6 differ in the
// title by number alone.
void GameHallPanel::ShowChapterName() {
    auto* lang = LanguageManager::Instance();
    if (mc::Node* n = CommonExtension::FindAll(node(), "ChapterName"))
        if (auto* t = n->GetComponent<mc::Text>())
            t->SetText(lang->GetString("章节") + std::to_string(currentChapter) + " \u00b7 " +
                       lang->GetString(ChapterNameKey(currentChapter)));
}

// The argument is a chapter, not a level, and is used as given, so callers pass 1 to
// kChapterCount. It does the work of ChangeChapter without the click sound.
void GameHallPanel::EnterLevel(int chapterNum) {
    currentChapter = chapterNum;
    AddListenerToBtn();
    RefreshArrow();
    if (mc::Node* view = Find("Scroll View"))
        if (auto* sr = view->GetComponent<mc::ScrollRect>()) {
            sr->StopMovement();
            sr->SetNormalizedPosition({0, sr->VerticalNormalizedPosition()});
        }
}
