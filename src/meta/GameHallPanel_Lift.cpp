// GameHallPanel: hearts (the count follows from the refill time) and coins.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Device.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "frame/GameLog.h"
#include "frame/GameRoot.h"
#include "frame/NumberUtil.h"
#include "frame/SaturatingInt.h"
#include "meta/GameHallPanel.h"
#include "ui/LanguageManager.h"
#include "ui/SoundManager.h"
#include "ui/SoundType.h"
#include "ui/UIManager.h"

namespace {
// The refill line and the tip of full lives, in the device's language.
std::string FullText() {
    return LanguageManager::Instance()->GetString("满");
}
}  // namespace

GameHallPanel* GameHallPanel::Existing() {
    return UIManager::Instance()->UIisExist<GameHallPanel>();
}

void GameHallPanel::RewardHeart(int addnums) {
    if (GameHallPanel* hall = Existing()) return hall->AddRewardHeart(addnums);
    ::LocalData& d = GameRoot::Instance()->LocalData();
    d.currentHeart = std::min(AddSaturated(d.currentHeart, addnums), d.MaxHeart);
}

void GameHallPanel::RewardMoney(int moneys) {
    if (GameHallPanel* hall = Existing()) return hall->AddReawardMoney(moneys);
    ::LocalData& d = GameRoot::Instance()->LocalData();
    d.currentMoney = AddSaturated(d.currentMoney, moneys);
}

mc::Vec3 GameHallPanel::CoinTextPosition() {
    GameHallPanel* hall = Existing();
    if (hall && hall->MoneyText_Text) return hall->MoneyText_Text->node()->Position();
    return {mc::Device::ScreenWidth() * 0.5f, static_cast<float>(mc::Device::ScreenHeight()), 0};
}

double GameHallPanel::SecondsToFull(const mc::DateTime& huimanTime) {
    return huimanTime.SecondsSince(mc::Device::Now());
}

int GameHallPanel::HeartsAhead(double R) {
    const double q = std::floor(R / kHeartSeconds);
    return q >= kHeartMax - 1 ? 0 : kHeartMax - 1 - static_cast<int>(q);
}

void GameHallPanel::SetLifeText() {
    if (TextLife) TextLife->SetText(std::to_string(GameRoot::Instance()->LocalData().currentHeart));
}

void GameHallPanel::SetTimeText(const std::string& t) {
    if (LifeTime) LifeTime->SetText(t);
}

void GameHallPanel::Fresh() {
    if (MoneyText_Text)
        MoneyText_Text->SetText(std::to_string(GameRoot::Instance()->LocalData().currentMoney));
}

void GameHallPanel::AddReawardMoney(int moneys) {
    ::LocalData& d = GameRoot::Instance()->LocalData();
    d.currentMoney = AddSaturated(d.currentMoney, moneys);
    Fresh();
}

void GameHallPanel::AddRewardHeart(int addnums) {
    ::LocalData& d = GameRoot::Instance()->LocalData();
    d.currentHeart = std::min(AddSaturated(d.currentHeart, addnums), d.MaxHeart);
    SetLifeText();
}

void GameHallPanel::RefreshLift() {
    ::LocalData& d = GameRoot::Instance()->LocalData();
    if (d.currentHeart >= kHeartMax) {
        SetTimeText(FullText());
    } else {
        double R = SecondsToFull(d.huiman_Time);
        if (R >= 0) {
            // No refill takes longer than a full one; a refill time further ahead comes from a clock
            // that was turned back. The player keeps the hearts they had, and the refill time comes back
            // to the last second of those hearts' period (at most a full refill ahead), so the timer and
            // the next hall count on from the same hearts.
            const double longest = kHeartMax * kHeartSeconds - 1;
            if (R > longest) {
                d.currentHeart = std::max(d.currentHeart, 0);
                R = static_cast<double>(kHeartMax - d.currentHeart) * kHeartSeconds - 1;
                d.huiman_Time = mc::Device::Now().AddSeconds(R);
                GameLog::PrintCom("Refill time too far ahead; brought back to the hearts owned");
            }
            d.currentHeart = HeartsAhead(R);
            SetLifeText();
            StartRoutine(TimeStamp_Lift());
        } else {
            d.currentHeart = kHeartMax;
            SetTimeText(FullText());
            d.huiman_Time = mc::Device::Now();
            GameLog::PrintCom("体力回满，重置huiman_Time");
        }
    }
    SetLifeText();
}

mc::Routine GameHallPanel::TimeStamp_Lift() {
    co_await mc::Wait(0);
    // A heart for every whole period that has run out since the last tick: after a stall or a spell in
    // the background that is more than one. A move of the refill time itself (a purchase, which brings
    // its own hearts) is taken as the new start instead, so no heart is counted twice.
    mc::DateTime refill = GameRoot::Instance()->LocalData().huiman_Time;
    double R = SecondsToFull(refill);
    double q = std::floor(R / kHeartSeconds);
    for (;;) {
        ::LocalData& d = GameRoot::Instance()->LocalData();
        R = SecondsToFull(d.huiman_Time);
        if (R < 0) break;
        SetTimeText(
            NumberUtil::Instance().TimeCountDown(static_cast<int>(std::fmod(R, kHeartSeconds)), false));
        const double q2 = std::floor(R / kHeartSeconds);
        if (!(d.huiman_Time == refill)) {
            refill = d.huiman_Time;
            q = q2;
        } else if (q2 < q) {
            const int gained = static_cast<int>(std::min(q - q2, static_cast<double>(kHeartMax)));
            q = q2;
            // Time's refill never goes past the full hearts (a purchase may have gone beyond).
            if (d.currentHeart < kHeartMax)
                d.currentHeart = std::min(AddSaturated(d.currentHeart, gained), kHeartMax);
            SetLifeText();
        }
        co_await mc::Wait(1);
    }
    GameRoot::Instance()->LocalData().currentHeart = kHeartMax;
    SetTimeText(FullText());
    SetLifeText();
}

void GameHallPanel::ShowLiftPanel() {
    SoundManager::Instance()->PlayVoice(SoundType::button);
    if (GameRoot::Instance()->LocalData().currentHeart < kHeartMax)
        UIManager::Instance()->OpenUI("BuyLifePanel");
    else
        ShowTips(LanguageManager::Instance()->GetString("生命已满"));
}

void GameHallPanel::OnlineLift() {
    ::LocalData& d = GameRoot::Instance()->LocalData();
    const double away = std::fabs(mc::Device::Now().SecondsSince(d.leavegameTime));
    // A zero date (never saved) lies two thousand years back: more seconds than an int holds.
    d.OnlineLiftTime = away >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(away);
    d.currentHeart = AddSaturated(d.currentHeart, d.OnlineLiftTime / kHeartSeconds);
    if (d.currentHeart >= kHeartMax) d.currentHeart = kHeartMax;
}
