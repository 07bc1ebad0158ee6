/*
 * Adds won coins to the bank in the player's record and then plays the deposit as an animation.
 * Init is the entry point: it clamps the amount, shows it and starts Cor_Deposit. The coroutine
 * stores the new total before its first wait, so the saved amount does not depend on the animation
 * running to its end, and it closes the panel itself when done.
 */
#include "meta/CatPanel.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "frame/GameRoot.h"
#include "frame/SaturatingInt.h"
#include "meta/GameHallPanel.h"
#include "ui/UIManager.h"

namespace {
void SetText(mc::Node* n, const std::string& t) {
    if (auto* text = n ? n->GetComponent<mc::Text>() : nullptr) text->SetText(t);
}
}  // namespace

void CatPanel::RegisterCalls() {
    UICalls::Register<CatPanel>("Init", &CatPanel::Init);
    UICalls::Register<CatPanel>("close", &CatPanel::close);
}

void CatPanel::Fields(mc::FieldVisitor& v) {
    v.Link("NewPos_Transform", NewPos_Transform);
    v.Link("Win_Transform", Win_Transform);
    v.Link("Coin_Transform", Coin_Transform);
    v.Link("Cat_Transform", Cat_Transform);
    v.Link("coinObj", coinObj);
    v.Field("totalNum", totalNum);
}

void CatPanel::Init(int coinNum) {
    // Deposits come from wins; nothing negative may take coins out of the bank.
    coinNum = std::max(coinNum, 0);
    if (Coin_Transform) SetText(Coin_Transform->FindChild("Text"), std::to_string(coinNum));
    StartRoutine(Cor_Deposit(coinNum));
}

mc::Routine CatPanel::Cor_Deposit(int coinNum) {
    ::LocalData& d = GameRoot::Instance()->LocalData();
    // The sum saturates before it is capped, so a huge deposit cannot wrap to a negative number.
    // With a capacity of 300, 295 saved plus 12 won is stored as 300.
    const int total = std::min(AddSaturated(d.saveMoneyNum, coinNum), GameHallPanel::kBankCapacity);
    d.saveMoneyNum = total;
    int c = coinNum;
    mc::Node* area = Win_Transform ? Win_Transform->FindDeep("CoinArea") : nullptr;
    // There is one drop more than the whole fives: 12 coins give 12 / 5 = 2, so three drops with
    // the counts 12, 7 and 2. A deposit of 0 still makes one drop, and the count shown stays at 0
    // or above.
    for (int i = 0; i <= coinNum / kCoinsPerDrop; ++i) {
        if (coinObj && area && Coin_Transform) {
            mc::Node* coin = mc::Templates::Clone(coinObj, area);
            coin->SetActive(true);
            coin->SetPosition(Coin_Transform->Position());
            if (Cat_Transform) mc::Tweens::Move(coin, Cat_Transform->Position(), kDropFlight);
        }
        if (Coin_Transform) SetText(Coin_Transform->FindChild("Text"), std::to_string(c));
        c -= kCoinsPerDrop;
        if (Cat_Transform) Cat_Transform->SetAsLastSibling();
        co_await mc::Wait(kDropGap);
    }
    co_await mc::Wait(kDropGap);
    if (Coin_Transform) Coin_Transform->SetActive(false);
    // The flying coins were cloned under this node, so hiding it hides them too.
    if (area) area->SetActive(false);
    if (Cat_Transform) {
        if (NewPos_Transform) mc::Tweens::Move(Cat_Transform, NewPos_Transform->Position(), kCatMove);
        mc::Tweens::Scale(Cat_Transform, 0.5f, kCatMove);
        if (mc::Node* bar = Cat_Transform->FindChild("SliderImg")) {
            bar->SetActive(true);
            SetText(bar->FindDeep("ProgressText"),
                    std::to_string(total) + "/" + std::to_string(GameHallPanel::kBankCapacity));
            if (mc::Node* fill = bar->FindDeep("Progress"))
                if (auto* img = fill->GetComponent<mc::Image>())
                    img->fillAmount = static_cast<float>(total) / GameHallPanel::kBankCapacity;
        }
    }
    // The move and the scale both last kCatMove, so the panel closes only after their time is up.
    co_await mc::Wait(kCatMove);
    close();
}

void CatPanel::close() {
    Close();
}
