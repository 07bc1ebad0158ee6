// GameMainPanel: creation, goal banner and progress, score and stars, skills, in-level settings.
#include "ui/GameMainPanel.h"

#include <algorithm>

#include "balls/BallGen.h"
#include "balls/BallShoot.h"
#include "balls/GameManager.h"
#include "balls/GameObjectGen.h"
#include "balls/PetBase.h"
#include "engine/Camera.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/CoroutineMgr.h"
#include "frame/DataManager.h"
#include "frame/GameRoot.h"
#include "frame/TextNumber.h"
#include "path/BezierPathController.h"
#include "ui/GamePausePanel.h"
#include "ui/LanguageManager.h"
#include "ui/MetaCalls.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"
#include "ui/SpecialKindInfo.h"
#include "ui/UIManager.h"
#include "ui/UiFormat.h"

namespace {
// Looks a text up by its Chinese source wording, which serves as the key. Composed lines such as
// "0/4" progress are built by joining several looked-up pieces with numbers.
std::string T(const std::string& key) {
    return LanguageManager::Instance()->GetString(key);
}
// Accepts a null label, so a layout that lacks one of the linked texts or a component loses only
// that text.
void SetText(mc::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
void SetGameState(GameState s) {
    if (GameManager* gm = GameManager::Existing()) gm->gameState = s;
}
// Without a game manager the state reads as Ready, so Button_Skill, which wants Running, does
// nothing.
GameState CurrentGameState() {
    GameManager* gm = GameManager::Existing();
    return gm ? gm->gameState : GameState::Ready;
}
}  // namespace

// The strings are the keys under which these methods are called by name. They are plain text, so
// renaming a method does not rename its key.
void GameMainPanel::RegisterCalls() {
    UICalls::Register<GameMainPanel>("Button_Skill", &GameMainPanel::Button_Skill);
    UICalls::Register<GameMainPanel>("GamePause", &GameMainPanel::GamePause);
    UICalls::Register<GameMainPanel>("HomeBtn", &GameMainPanel::HomeBtn);
    UICalls::Register<GameMainPanel>("SoundBtn", &GameMainPanel::SoundBtn);
    UICalls::Register<GameMainPanel>("MusicBtn", &GameMainPanel::MusicBtn);
    UICalls::Register<GameMainPanel>("SettingButton", &GameMainPanel::SettingButton);
    UICalls::Register<GameMainPanel>("CloseKindCard", &GameMainPanel::CloseKindCard);
}

// Ties each linked member to a name. The members are plain pointers and may be null when a layout
// has no such part, which is why the methods below test them before use.
void GameMainPanel::Fields(mc::FieldVisitor& v) {
    v.Link("GuanqiaNum_Text", GuanqiaNum_Text);
    v.Link("Guanqia_Text", Guanqia_Text);
    v.Link("FenshuNum_Text", FenshuNum_Text);
    v.Link("Fenshu_Text", Fenshu_Text);
    v.Link("ScoreSlider_Transform", ScoreSlider_Transform);
    v.Link("StarGroup_Transform", StarGroup_Transform);
    v.Link("flystar_Transform", flystar_Transform);
    v.Link("Mission_Text_Text", Mission_Text_Text);
    v.Link("Mission_Icon_Image", Mission_Icon_Image);
    v.Link("Target_Text_Text", Target_Text_Text);
    v.Link("Target_Icon_Image", Target_Icon_Image);
    v.Link("qingting_Transform", qingting_Transform);
    v.Link("TimeOver_Transform", TimeOver_Transform);
    v.Link("SkillPanel_Transform", SkillPanel_Transform);
    v.Link("SlowBuff_Transform", SlowBuff_Transform);
    v.Link("LevelCompleteAnim_Transform", LevelCompleteAnim_Transform);
    v.Link("lihua_Transform", lihua_Transform);
    v.Link("hei_dong2_Transform", hei_dong2_Transform);
    v.Link("Mask_Transform", Mask_Transform);
    v.Link("guideImg1", guideImg1);
}

// Finds a part by name or by a path such as "Music/Line". The result can be null, and the search
// runs anew on each call, so nothing here holds on to a part that has gone.
mc::Node* GameMainPanel::Part(const std::string& name) const {
    return CommonExtension::FindAll(node(), name);
}

void GameMainPanel::Awake() {
    UIBase::Awake();
    SetText(Guanqia_Text, T("关卡"));
    SetText(Fenshu_Text, T("分数"));
    // The dragonfly picture is active but scaled to nothing, so it stays invisible until
    // GetQingting grows it.
    if (qingting_Transform) {
        qingting_Transform->localScale = {0, 0, 0};
        qingting_Transform->SetActive(true);
    }
    // The goal slider has to be found before InitMissionPanel, whose UpdateProgress sets it to 0
    // for timed and collecting levels.
    if (mc::Node* s = Part("TargetSlider")) slider = s->GetComponent<mc::Slider>();
    SettingButton(false);
    InitMissionPanel();
    RefreshSkillState();
}

void GameMainPanel::OnDestroy() {
    // Tweens of the panel's parts end with them; the shared ones (star copies) are children too.
    if (flystar_Transform) mc::Tweens::Kill(flystar_Transform);
    if (qingting_Transform) mc::Tweens::Kill(qingting_Transform);
}

// ---- goal -----------------------------------------------------------------------------------------

void GameMainPanel::SetGoalTexts(const std::string& goal, const std::string& progress) {
    SetText(Mission_Text_Text, goal);
    SetText(Target_Text_Text, progress);
}

// Sets the HUD up for the current level: goal texts and icons, the cover, the star thresholds and
// marks, and the card of new ball kinds. The path controller may not exist yet; pathController is
// then null, and SetCurrentScore looks for it again.
void GameMainPanel::InitMissionPanel() {
    pathController = BezierPathController::Existing();
    currentQingtingNum = 0;
    const int level = GameRoot::Instance()->LocalData().currentLevel;
    // Kept in a member because UpdateProgress, called next, falls back on it while the generator
    // has no goal yet.
    config_ = DataManager::Instance().ReadLevelData(level);
    const std::optional<GameLevelConfig>& config = config_;
    UpdateProgress();
    int completeType = 0;
    if (config) {
        completeType = config->completeType;
        // Goal type 1 is the timed level, the only one that starts the clock routine; its limit
        // comes from the same LevelTimeLimit that the goal text uses.
        if (completeType == 1) cor_TimeStamp = StartRoutine(Cor_TimeStamp(LevelTimeLimit(*config)));
    }
    // Types 1 to 4 pick entries 0 to 3 of spriteName. The test keeps the index in range; with no
    // config the type stays 0 and the layout's own icons remain.
    if (completeType >= 1 && completeType <= 4) {
        const std::string& icon = spriteName[static_cast<size_t>(completeType - 1)];
        if (Mission_Icon_Image) Mission_Icon_Image->SetSprite(icon);
        if (Target_Icon_Image) Target_Icon_Image->SetSprite(icon);
    }
    if (Mask_Transform) {
        Mask_Transform->SetActive(true);
        // The shared delayed call, not a routine of the panel: a level may reach the HUD before the game
        // manager opens it, and the panel made hidden for that would end its own routines.
        mc::Ref<mc::Node> mask(Mask_Transform);
        CoroutineMgr::Instance()->Open(
            [mask] {
                if (mask) mask->SetActive(false);
            },
            kMaskTime);
    }
    SetText(GuanqiaNum_Text, level == 9999 ? T("无尽模式") : std::to_string(level));
    // The thresholds come as text, and one that does not read as a number becomes 0. They must be
    // in place before PlaceStarMarks, which works out the marks from them.
    if (config) {
        float v = 0;
        targetScore[0] = ReadDecimalNumber(config->levelScore.one, v) ? v : 0;
        targetScore[1] = ReadDecimalNumber(config->levelScore.two, v) ? v : 0;
        targetScore[2] = ReadDecimalNumber(config->levelScore.three, v) ? v : 0;
    }
    // Every star starts grey; SetStar swaps in the bright picture when its flight ends.
    // target_List is cleared just below, so each star can be won once in this level.
    if (StarGroup_Transform)
        for (int i = 0; i < StarGroup_Transform->ChildCount(); ++i)
            if (auto* img = StarGroup_Transform->Child(i)->GetComponent<mc::Image>())
                img->SetSprite("img_star_01_hui");
    target_List = {false, false, false};
    PlaceStarMarks();
    // Endless has no stars to win: the bar's place shows the best endless score instead.
    const bool endless = level == kEndlessLevel;
    CommonExtension::SetActive(ScoreSlider_Transform, !endless);
    // The badge reads "Endless Mode" alone, not "Level" over it.
    if (Guanqia_Text) Guanqia_Text->node()->SetActive(!endless);
    CommonExtension::SetActive(Part("BestScore"), endless);
    if (endless) ShowBestScore();
    ShowKindCard(level);
}

// Shows the card for the ball kinds that first appear on this level, and hides it when there are
// none. kindCard_ is filled even if the layout has no card. The card closes through its button or
// by itself after kKindCardTime.
void GameMainPanel::ShowKindCard(int level) {
    mc::Node* card = Part("KindCard");
    kindCard_ = SpecialKindInfo::IntroducedOn(level);
    if (!card) return;
    card->SetActive(!kindCard_.empty());
    if (kindCard_.empty()) return;
    // One row a kind: its picture (the ball itself), its name and its rule; the card fits the rows.
    mc::Node* rows = CommonExtension::FindAll(card, "Rows");
    int shown = 0;
    for (int i = 0; rows && i < rows->ChildCount(); ++i) {
        mc::Node* row = rows->Child(i);
        // Rows without a kind are hidden. If there are more kinds than rows, the extra kinds are
        // left off and the height below counts only the rows in use.
        const bool on = i < static_cast<int>(kindCard_.size());
        row->SetActive(on);
        if (!on) continue;
        ++shown;
        const std::string& kind = kindCard_[static_cast<size_t>(i)];
        if (mc::Node* icon = CommonExtension::FindAll(row, "Icon"))
            if (auto* img = icon->GetComponent<mc::Image>()) img->SetSprite(kind);
        if (mc::Node* n = CommonExtension::FindAll(row, "Name"))
            SetText(n->GetComponent<mc::Text>(), T(SpecialKindInfo::NameKey(kind)));
        if (mc::Node* n = CommonExtension::FindAll(row, "Rule"))
            SetText(n->GetComponent<mc::Text>(), T(SpecialKindInfo::RuleKey(kind)));
    }
    // The height is the fixed frame plus one row height per visible row, so two kinds take
    // kKindCardFrame + 2 * kKindCardRow.
    if (auto* rt = mc::RectTransform::Of(card))
        rt->SetSizeWithCurrentAnchors(1, kKindCardFrame + kKindCardRow * shown);
    if (mc::Node* n = CommonExtension::FindAll(card, "Ribbon/Title"))
        SetText(n->GetComponent<mc::Text>(), T("新特殊球"));
    if (mc::Node* n = CommonExtension::FindAll(card, "BtnGotIt/Text"))
        SetText(n->GetComponent<mc::Text>(), T("知道了"));
    // The shared delayed call (as for the cover): the panel may still be hidden while the level starts.
    mc::Ref<mc::Node> ref(card);
    CoroutineMgr::Instance()->Open(
        [ref] {
            if (ref) ref->SetActive(false);
        },
        kKindCardTime);
}

void GameMainPanel::CloseKindCard() {
    CommonExtension::SetActive(Part("KindCard"), false);
    SoundManager::Instance()->PlayVoice(SoundType::button);
}

// Only the display changes here; the stored best is written by GameLosePanel::Show. With a best of
// 8000 and a score of 8500 the line reads 8500 in the beaten colour, while a score of exactly 8000
// keeps the normal colour.
void GameMainPanel::ShowBestScore() {
    if (mc::Node* n = Part("BestScore"))
        if (auto* t = n->GetComponent<mc::Text>()) {
            const float best = GameRoot::Instance()->LocalData().endLessScore;
            // Beaten during the run, the line follows the score in gold-white.
            t->SetText(T("最高分") + UiFormat::Number(std::max(best, currentScore)));
            t->color = currentScore > best ? kBestBeatenColor : kBestColor;
        }
}

// Counts the thresholds reached, and meeting one exactly is enough: with 1000, 2000 and 3000, a
// score of 2000 gives 2 stars.
int GameMainPanel::StarsForScore(float score, const std::array<float, 3>& thresholds) {
    int stars = 0;
    for (float t : thresholds) stars += t <= score ? 1 : 0;
    return stars;
}

// Returns a mark's place as a fraction of the bar's width. Thresholds 1000, 2500 and 5000 give
// 0.2, 0.5 and 1. The clamp keeps a mark on the bar when an earlier threshold is larger than the
// third, and an index outside 0 to 2 gives 0.
float GameMainPanel::StarMarkPlace(int i, const std::array<float, 3>& thresholds) {
    if (i < 0 || i > 2) return 0;
    const float top = thresholds[2];
    // Without a usable third threshold the marks keep even thirds.
    if (!(top > 0)) return (i + 1) / 3.0f;
    return std::clamp(thresholds[static_cast<size_t>(i)] / top, 0.0f, 1.0f);
}

void GameMainPanel::PlaceStarMarks() {
    // The bar shows score / third threshold, so a star's mark stands where the bar reaches its score:
    // the bar's fill passes a mark exactly when that star is won.
    if (!StarGroup_Transform) return;
    // Only the first two marks are moved. The third would stand at 1 whenever its threshold is
    // usable, so it keeps the place the layout gives it.
    for (int i = 0; i < 2 && i < StarGroup_Transform->ChildCount(); ++i)
        if (auto* rt = mc::RectTransform::Of(StarGroup_Transform->Child(i))) {
            const float x = StarMarkPlace(i, targetScore);
            // Both anchors get the same x, so the mark keeps its size and follows the bar when the
            // bar's width changes.
            rt->anchorMin.x = x;
            rt->anchorMax.x = x;
        }
}

// Writes the goal line and the starting progress text for the level's goal type. Types 1 and 2
// also empty the slider; types 3 and 4 leave it alone, and an unknown type changes nothing.
void GameMainPanel::UpdateProgress() {
    // The goal as the generator recorded it; before the generator has read the level, the level file.
    GameComplete goal;
    BallGen* gen = BallGen::Existing();
    // A completeType of 0 means the generator has no goal recorded yet. If there is no config
    // either, the goal keeps its defaults.
    if (gen && gen->GetGameComplete().completeType != 0) {
        goal = gen->GetGameComplete();
    } else if (config_) {
        goal.completeType = config_->completeType;
        goal.limitTime = LevelTimeLimit(*config_);
        goal.collectNums = config_->collectNums;
    }
    const int level = GameRoot::Instance()->LocalData().currentLevel;
    switch (goal.completeType) {
        case 1: {
            if (slider) slider->value = 0;
            std::string t = T("坚持计时结束") + std::to_string(goal.limitTime) + T("秒");
            SetGoalTexts(t, t);
            break;
        }
        case 2: {
            if (slider) slider->value = 0;
            // A level without dragonfly positions shows no goal text and no total.
            if (!goal.collectNums.empty()) {
                // The positions are separated by slashes, so the total is the slashes plus one:
                // "a/b/c" has two and means 3 dragonflies. GetQingting compares its count with
                // this total.
                totalQingtingNum =
                    static_cast<int>(std::count(goal.collectNums.begin(), goal.collectNums.end(), '/')) + 1;
                SetGoalTexts(T("收集目标") + std::to_string(totalQingtingNum) + T("个"),
                             T("收集目标") + "0/" + std::to_string(totalQingtingNum));
            }
            break;
        }
        case 3: {
            std::string t = level == 9999 ? T("无尽模式") : T("消除所有球");
            SetGoalTexts(t, t);
            break;
        }
        case 4: {
            std::string t = T("Boss");
            SetGoalTexts(t, t);
            break;
        }
        default:
            break;
    }
}

void GameMainPanel::SetProgressFull() {
    if (slider) slider->value = 1;
}

// Counts one collected dragonfly and flies its picture from the world position targetPos to the
// goal icon. The count and the end of the level do not wait for the flight, and they work even
// without the picture.
void GameMainPanel::GetQingting(mc::Vec3 targetPos) {
    currentQingtingNum += 1;
    SetText(Target_Text_Text,
            T("收集进度") + std::to_string(currentQingtingNum) + "/" + std::to_string(totalQingtingNum));
    // The second of 4 fills the slider to 0.5. The test for a positive total avoids dividing by
    // zero.
    if (slider && totalQingtingNum > 0)
        slider->value = static_cast<float>(currentQingtingNum) / static_cast<float>(totalQingtingNum);
    // Compared for equality, so clearing starts once, on the catch that completes the total, and
    // not again if a further one is counted.
    if (currentQingtingNum == totalQingtingNum) StartClearing(false);
    if (!qingting_Transform) return;
    mc::Node* q = qingting_Transform;
    // One picture serves all catches. A new catch cuts short the flight still running and starts
    // again from the new place, so its callbacks cannot pull the picture back to the old path.
    mc::Tweens::Kill(q);
    UIManager::PlaceOnCanvas(q, WorldToCanvas(targetPos));
    mc::Vec3 goalIcon = Target_Icon_Image ? Target_Icon_Image->node()->Position() : q->Position();
    mc::Ref<mc::Node> ref(q);
    // Three steps follow one another: 0.4 s to half size, 1.5 s to the goal icon, 0.25 s down to
    // nothing. Each checks the reference first, since the HUD may be destroyed in between.
    mc::Tweens::Scale(q, 0.5f, 0.4f).OnComplete([ref, goalIcon] {
        if (!ref) return;
        mc::Tweens::Move(ref.get(), goalIcon, 1.5f).OnComplete([ref] {
            if (ref) mc::Tweens::Scale(ref.get(), 0.0f, 0.25f);
        });
    });
}

// ---- score and stars ------------------------------------------------------------------------------

mc::Vec3 GameMainPanel::WorldToCanvas(mc::Vec3 world) {
    mc::Camera* cam = mc::Camera::Main();
    // With no main camera the world position is returned unchanged, so callers still get a point
    // to use.
    if (!cam) return world;
    mc::Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y, 0};
}

// Despite the name, value is a gain that is added to the total, not a new total. The rest follows
// from the new sum in order: the texts, the spark, stars newly won, the pet's gauge and the score
// bar. startPos is the world position where the points were made.
void GameMainPanel::SetCurrentScore(float value, mc::Vec3 startPos) {
    currentScore += value;
    SetText(FenshuNum_Text, UiFormat::Number(currentScore));
    if (GameRoot::Instance()->LocalData().currentLevel == kEndlessLevel) ShowBestScore();

    // A spark flies from the broken balls to the pet.
    if (pathController || (pathController = BezierPathController::Existing())) {
        PetBase* pet = PetBase::Existing();
        if (mc::Node* spark =
                GameObjectGen::Instance()->CreateGameObjectRepeat("FlyPower", pathController->node())) {
            spark->SetPosition({startPos.x, startPos.y, -0.5f});
            // Without a pet the target is the spark's own position, so it stays where it appeared.
            mc::Vec3 to = spark->Position();
            if (pet) {
                mc::Vec3 p = pet->node()->Position();
                // The pet's position is taken as a screen point and turned into a world point,
                // because the spark moves in the world. Its z is then fixed at -0.5, the same as
                // at the start.
                if (mc::Camera* cam = mc::Camera::Main()) p = cam->ScreenToWorldPoint({p.x, p.y, 0});
                to = {p.x, p.y, -0.5f};
            }
            mc::Tweens::Kill(spark);
            mc::Tweens::Move(spark, to, 1.0f);
        }
    }

    // One gain can win several stars: going from 900 to 2100 with thresholds 1000, 2000 and 3000
    // starts two flights in the same call. target_List is set before the flight, so later gains do
    // not win the star again.
    for (int i = 0; i < 3; ++i) {
        if (target_List[static_cast<size_t>(i)] || targetScore[static_cast<size_t>(i)] > currentScore)
            continue;
        target_List[static_cast<size_t>(i)] = true;
        // Play is held until FlyStar sets Running again, which in the normal flight is when the
        // star has grown to full size.
        SetGameState(GameState::Ready);
        FlyStar(i, startPos);
    }

    // The pet's gauge fills towards the next star.
    if (PetBase* pet = PetBase::Existing()) {
        // Finds the first star not yet won, after the loop above has marked the new ones; -1 means
        // all three are won and the gauge stays full.
        int next = -1;
        for (int i = 0; i < 3 && next < 0; ++i)
            if (!target_List[static_cast<size_t>(i)]) next = i;
        // The gauge measures progress between two neighbouring thresholds: with 1000 and 2000, a
        // score of 1500 gives 0.5. Two equal thresholds would divide by zero, so that case counts
        // as full.
        auto ratio = [](float num, float den) { return den != 0 ? num / den : 1.0f; };
        switch (next) {
            case -1:
                pet->SetSlider_PowerContainer(1);
                break;
            case 0:
                pet->DelaySetSlider(ratio(currentScore, targetScore[0]));
                break;
            case 1:
                pet->DelaySetSlider(ratio(currentScore - targetScore[0], targetScore[1] - targetScore[0]));
                break;
            default:
                pet->DelaySetSlider(ratio(currentScore - targetScore[1], targetScore[2] - targetScore[1]));
                break;
        }
    }
    // The bar runs over the whole range up to the third threshold and stops at full. This is the
    // same ratio that StarMarkPlace uses, so the two have to change together.
    if (ScoreSlider_Transform)
        if (auto* s = ScoreSlider_Transform->GetComponent<mc::Slider>())
            s->value = targetScore[2] > 0 ? std::min(1.0f, currentScore / targetScore[2]) : 0.0f;
}

// Plays the winning of star i, counted from 0. The star grows for 0.5 s, then the light ball is
// handed out and play resumes; it flies for 0.4 s, shrinks for 0.1 s, and only then does the icon
// in the bar light up.
void GameMainPanel::FlyStar(int i, mc::Vec3 startPos) {
    if (PetBase* pet = PetBase::Existing()) {
        pet->SwitchPetAnim(PetBehavior::xvneng);
        pet->FlyLightBallToShooter();
    }
    if (!flystar_Transform) {
        // Without the flying star the light ball still comes and play goes on.
        if (BallShoot* shooter = BallShoot::Existing()) shooter->GetLightBall();
        SetGameState(GameState::Running);
        SetStar(i);
        return;
    }
    // One star passed flies the star of the template; further stars passed at the same time fly copies.
    mc::Node* star = flystar_Transform;
    // Read before the count goes up. The template star flies only when no other flight is under
    // way, so its tweens are never restarted in the middle; any overlapping flight gets a clone.
    bool copy = starFlights_ > 0;
    if (copy) star = mc::Templates::Clone(flystar_Transform, flystar_Transform->Parent());
    if (!star) return;
    ++starFlights_;
    UIManager::PlaceOnCanvas(star, WorldToCanvas(startPos));
    star->localScale = {0, 0, 0};
    star->SetActive(true);
    // If the bar has no icon for this star, the target stays the star's own place, so the steps
    // still run to the end.
    mc::Vec3 icon = star->Position();
    if (StarGroup_Transform)
        if (mc::Node* n = StarGroup_Transform->Child(i)) icon = n->Position();
    // The callbacks can run after the HUD or the star is gone, so they hold references and test
    // them instead of using raw pointers.
    mc::Ref<GameMainPanel> self(this);
    mc::Ref<mc::Node> ref(star);
    mc::Tweens::Scale(star, 1.0f, 0.5f).OnComplete([self, ref, icon, i, copy] {
        if (!self || !ref) return;
        if (BallShoot* shooter = BallShoot::Existing()) shooter->GetLightBall();
        SetGameState(GameState::Running);
        mc::Tweens::Move(ref.get(), icon, 0.4f).OnComplete([self, ref, i, copy] {
            if (!self || !ref) return;
            mc::Tweens::Scale(ref.get(), 0.5f, 0.1f).OnComplete([self, ref, i, copy] {
                if (!self) return;
                if (ref) {
                    // The template is only hidden, ready for the next flight, while a copy is
                    // destroyed because nothing would use it again.
                    ref->SetActive(false);
                    if (copy) mc::World::Get().Destroy(ref.get());
                }
                self->starFlights_ = std::max(0, self->starFlights_ - 1);
                self->SetStar(i);
            });
        });
    });
}

void GameMainPanel::SetStar(int num) {
    if (!StarGroup_Transform) return;
    if (mc::Node* n = StarGroup_Transform->Child(num))
        if (auto* img = n->GetComponent<mc::Image>()) img->SetSprite("img_star_01");
}

// ---- skills ---------------------------------------------------------------------------------------

namespace {
constexpr int kEmptySkillSlot = 3;  // the slot (1-based) that holds no skill
}  // namespace

// Takes a slot index from 0, unlike Button_Skill and PlaySkill, which count from 1. skillNum turns
// the slot into a prop id. A missing prop, a negative amount or a bad index all give 0.
int GameMainPanel::SkillCount(int index) const {
    if (index < 0 || index >= 4) return 0;
    for (const auto& p : GameRoot::Instance()->LocalData().gameProps)
        if (p.propId == skillNum[static_cast<size_t>(index)]) return p.propNums > 0 ? p.propNums : 0;
    return 0;
}

// Redraws the skill buttons from the player's props, so it has to run after each change of a
// count. An open slot shows either the plus sign at 0 or the number above 0, never both.
void GameMainPanel::RefreshSkillState() {
    if (!SkillPanel_Transform) return;
    for (int i = 0; i < 4; ++i) {
        mc::Node* b = SkillPanel_Transform->Child(i);
        if (!b) continue;
        const int count = SkillCount(i);
        // The third slot holds no skill yet: it shows as locked, with its caption, and offers nothing to buy.
        const bool locked = i == kEmptySkillSlot - 1;
        CommonExtension::SetActive(CommonExtension::FindAll(b, "Plus"), !locked && count == 0);
        CommonExtension::SetActive(CommonExtension::FindAll(b, "Number"), !locked && count > 0);
        if (mc::Node* t = CommonExtension::FindAll(b, "NumText"))
            if (auto* text = t->GetComponent<mc::Text>()) text->SetText(std::to_string(count));
        CommonExtension::SetActive(CommonExtension::FindAll(b, "Lock"), locked);
        CommonExtension::SetActive(CommonExtension::FindAll(b, "LockHint"), locked);
        if (mc::Node* icon = CommonExtension::FindAll(b, "Icon"))
            if (auto* img = icon->GetComponent<mc::Image>()) img->color.a = locked ? 0.45f : 1.0f;
    }
}

// Only sets the skill off; the checks and the payment are the callers' part. Slots count from 1. A
// missing shooter or path controller leaves out its share of the effect.
void GameMainPanel::FireSkill(int i) {
    BezierPathController* pc = pathController ? pathController : BezierPathController::Existing();
    BallShoot* shooter = BallShoot::Existing();
    switch (i) {
        case 1:
            if (shooter) shooter->GetSkillThunderBall();
            if (pc) {
                pc->StopMove(false);
                pc->EndAllBallAnim();
            }
            break;
        case 2:
            if (pc) {
                pc->StopMove(false);
                pc->EndAllBallAnim();
            }
            if (shooter) shooter->Skill_Wind();
            break;
        case 4:
            if (pc) {
                pc->StopMove(false);
                pc->EndAllBallAnim();
                pc->LaunchYunshi();
            }
            break;
        default:
            break;  // slot 3 holds no skill
    }
}

// Handles a press on skill slot i, counted from 1. It uses one of the props in hand, or opens the
// props panel when the count is 0.
void GameMainPanel::Button_Skill(int i) {
    if (i < 1 || i > 4) return;
    BallShoot* shooter = BallShoot::Existing();
    // Ignored while the shooter has the light ball and in any state but Running, which covers a
    // pause, a star's flight and the open props panel.
    if ((shooter && shooter->lightball) || CurrentGameState() != GameState::Running) return;
    const int propId = skillNum[static_cast<size_t>(i - 1)];
    bool has = false;
    for (const auto& p : GameRoot::Instance()->LocalData().gameProps) has = has || p.propId == propId;
    // The prop must be listed in the player's data, even with an amount of 0. If it is not listed,
    // the press neither fires a skill nor opens the props panel.
    if (!has) return;
    if (SkillCount(i - 1) > 0) {
        FireSkill(i);
        GameRoot::Instance()->AddProp(propId, -1);
        RefreshSkillState();
        return;
    }
    if (BezierPathController* pc = pathController ? pathController : BezierPathController::Existing()) {
        pc->StopMove(false);
        pc->EndAllBallAnim();
    }
    MetaCalls::OpenPropsPanel(i);
    // Holds play while the props panel is open; PlaySkill sets Running again.
    SetGameState(GameState::Ready);
}

// Fires a skill without a button press and returns the state to Running, undoing the Ready left by
// Button_Skill. It takes one prop without looking at the count, so the caller must make sure there
// is one to spend.
void GameMainPanel::PlaySkill(int i) {
    if (i < 1 || i > 4) return;
    SetGameState(GameState::Running);
    GameRoot::Instance()->AddProp(skillNum[static_cast<size_t>(i - 1)], -1);
    FireSkill(i);
    RefreshSkillState();
}

// ---- settings -------------------------------------------------------------------------------------

void GameMainPanel::SettingButton(bool state) {
    for (const char* name : {"Music", "Sound", "Home"}) CommonExtension::SetActive(Part(name), state);
    // Paused, the field is dimmed under the word and the buttons, and the pause button offers to go on.
    CommonExtension::SetActive(Part("PausedCover"), state);
    if (mc::Node* b = Part("BtnPause"))
        if (auto* img = b->GetComponent<mc::Image>())
            img->SetSprite(state ? "btn_round_play" : "btn_round_pause");
    SoundManager::Instance()->PlayVoice(SoundType::button);
}

// The pause has no flag of its own: any time scale other than 1 counts as paused. Code that
// changes the scale for another reason would therefore also turn the next GamePause call into a
// resume.
bool GameMainPanel::IsPaused() const {
    return mc::Time::timeScale != 1;
}

// Toggles the pause. The strike lines on the music and sound buttons are brought up to date first,
// so they match the stored settings when the buttons appear.
void GameMainPanel::GamePause() {
    const ::LocalData& d = GameRoot::Instance()->LocalData();
    CommonExtension::SetActive(Part("Music/Line"), !d.musicOpen);
    CommonExtension::SetActive(Part("Sound/Line"), !d.VoiceOpen);
    if (mc::Time::timeScale != 1) {
        // Back to the state the pause found: a pause during the opening rush (or a star's flight) must
        // not let shots through when it ends.
        SetGameState(stateBeforePause_);
        mc::Time::timeScale = 1;
        SettingButton(false);
    } else {
        // Saved before the state is overwritten; the other way round, the resume would restore
        // Ready and skills would stay blocked.
        stateBeforePause_ = CurrentGameState();
        SetGameState(GameState::Ready);
        mc::Time::timeScale = 0;
        SettingButton(true);
    }
}

void GameMainPanel::HomeBtn() {
    UIManager::Instance()->OpenUI<GamePausePanel>();
    SoundManager::Instance()->PlayVoice(SoundType::button);
}

void GameMainPanel::SoundBtn() {
    SoundManager::Instance()->SetSoundOpen(true);
    // The line follows the stored setting as it stands after the call, not the argument passed, so
    // the button shows what was really saved.
    CommonExtension::SetActive(Part("Sound/Line"), !GameRoot::Instance()->LocalData().VoiceOpen);
}

void GameMainPanel::MusicBtn() {
    SoundManager::Instance()->SetBgmOpen(true);
    CommonExtension::SetActive(Part("Music/Line"), !GameRoot::Instance()->LocalData().musicOpen);
}

// Shows the banner of a chain effect for kBuffBannerTime. Every kind other than SLOW and REVERSE
// gets the STOP picture, so a new kind needs its own case here.
void GameMainPanel::PlayBuffAnim(BallBuff ballBuff) {
    if (!SlowBuff_Transform) return;
    const char* name = ballBuff == BallBuff::SLOW      ? "SLOW"
                       : ballBuff == BallBuff::REVERSE ? "REVERSE"
                                                       : "STOP";
    // The picture is set before the banner is shown, so the one from the last effect does not
    // appear first.
    if (auto* img = SlowBuff_Transform->GetComponentInChildren<mc::Image>(true)) img->SetSprite(name);
    SlowBuff_Transform->SetActive(true);
    StartRoutine(Cor_HideLater(mc::Ref<mc::Node>(SlowBuff_Transform), kBuffBannerTime));
}

// Clears the play controls, the goal and the score from view. The parts are only switched off, not
// destroyed, so currentScore stays readable for the lose screen.
void GameMainPanel::HideUI() {
    CommonExtension::SetActive(SkillPanel_Transform, false);
    for (const char* name : {"SettingPanel", "TargetPanel", "Panel_Score"})
        CommonExtension::SetActive(Part(name), false);
}
