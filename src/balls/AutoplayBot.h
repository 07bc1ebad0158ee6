#pragma once
// AutoplayBot: plays a level unattended, at one of three skills (BotProfile). Whenever the shooter may
// fire it picks the best place for the current colour (the gap whose run the shot completes, nearest
// the hole first, else a gap next to a ball of its colour to build a pair), swaps when the next ball has
// a better place, aims a light ball at the thickest part of the chain near the hole; the expert holds a
// ball no visible run wants for a while rather than lengthen the chain. The expert does so at once and
// exactly and draws nothing; good and casual wait a reaction time, misjudge values and lead, and stray in
// aim, drawing from a generator of their own seeded at install, so a seed replays a run exactly. Every skill
// acts as a player does: it aims and fires through the shooter's input entry points, taps the beginner
// guide's highlighted target when the guide waits, and answers a revive offer by tapping a button of the
// offer (the expert always gives up; good and casual revive for coins now and then, never for an advert). It
// lives on a node that survives scene loads and acts whenever a level is loaded.
#include <cstdint>
#include <random>

#include "balls/BallBase.h"
#include "balls/BotProfile.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class BallBase;
class BezierPathController;
class BallShoot;
class GameManager;

class AutoplayBot : public mc::Behaviour {
public:
    MC_COMPONENT(AutoplayBot)

    // Creates the bot on a persistent node (once) or sets the skill and seed of the one there; returns it.
    static AutoplayBot* Install(BotSkill skill = BotSkill::expert, uint32_t seed = 0);
    // The installed bot, if any.
    static AutoplayBot* Existing();

    BotProfile profile;
    int shots = 0;
    int swaps = 0;
    int givenUp = 0;
    int revives = 0;    // revive offers answered with coins
    int guideTaps = 0;  // taps on the guide's target
    // The last shot: seconds from the shooter being ready to the release, the point the bot meant to
    // hit (where the target would be when the shot lands) and the point it aimed at.
    float lastReaction = 0;
    mc::Vec3 lastMeant;
    mc::Vec3 lastAimed;

    void Update() override;

    struct Choice {
        BallBase* target = nullptr;
        mc::Vec3 aim;
        float value = -1;
    };
    // The best place for colour number c (a light ball when light is set), judged with the profile.
    Choice Best(BezierPathController& path, BallShoot& shooter, int c, bool light);

private:
    // A good or casual player's turn: taking in the chain, perhaps waiting to swap, then aiming.
    enum class Turn {
        Idle,               // no turn under way
        Reacting,           // taking in the chain; the pick comes halfway through the reaction
        ReactingAfterSwap,  // the same after a swap, which is not made twice in a turn
        WaitingToSwap,      // the next ball has the better place: swap once the shooter lets them
        Aiming,             // the place is picked; the shot leaves when the reaction is over
    };
    // A revive offer on the screen, from its appearance to its answer.
    enum class Offer {
        None,          // no offer waits for an answer
        Reading,       // the offer is up and has not been tapped yet
        TappedRevive,  // a tap on the revive button was the last
        TappedGiveUp,  // a tap on the close button was the last
    };

    struct Hit {
        const BallBase* ball = nullptr;
        const BallList* list = nullptr;
        int index = -1;
    };
    // The ball a shot from `from` aimed at `at` (where `target` will be) touches first, and its list.
    Hit FirstHit(BezierPathController& path, mc::Vec3 from, const BallBase* target, mc::Vec3 at) const;
    // Where a ball will be when a shot from `from` reaches it, allowing for `lead` of the chain's roll.
    mc::Vec3 Predict(BezierPathController& path, const BallBase* b, mc::Vec3 from, float lead) const;
    bool OnPath(BezierPathController& path, const BallBase* b) const;
    // Screens that wait for a tap; true while the bot is busy with one.
    bool PassGuide(GameManager& gm);
    bool AnswerReviveOffer(BezierPathController& path);
    void Tap(mc::Vec2 screenPoint);
    void ExpertTurn(BezierPathController& path, BallShoot& shooter);
    void HumanTurn(BezierPathController& path, BallShoot& shooter);
    // Halfway through the reaction: picks the place, and whether the next ball's is worth a swap.
    void Decide(BezierPathController& path, BallShoot& shooter, double now);
    void Fire(BallShoot& shooter, mc::Vec3 meant, mc::Vec3 aimed);
    // The bot's own draws.
    float Uniform();  // [0, 1)
    float Gauss();    // standard normal
    float Reaction();
    float ReadTime();

    std::mt19937 rng_;
    Turn turn_ = Turn::Idle;
    double readyAt_ = 0;
    double fireAt_ = 0;
    double swapBy_ = 0;
    double holdSince_ = -1;  // the expert has held a ball no run wants since then
    mc::Ref<BallBase> target_;
    Offer offer_ = Offer::None;
    int offersSeen_ = 0;
    double offerTapAt_ = 0;
    int revivesThisLevel_ = 0;
    const BezierPathController* levelSeen_ = nullptr;
    double guideSeenAt_ = -1;
    double guideTapAt_ = 0;
    double nextGuideLook_ = 0;
};
