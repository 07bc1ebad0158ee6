#include "balls/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "balls/BallShoot.h"
#include "balls/GameManager.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/GameRoot.h"
#include "path/BezierPathController.h"
#include "path/HudCalls.h"
#include "path/LevelEngine.h"

using mc::Vec3;

namespace {
constexpr float kShotSpeed = 22.5f;  // a fired ball covers about this much in its first second
constexpr float kLightRadius = 2.0f;
constexpr float kExpertReadTime = 0.5f;  // the expert taps a waiting screen this long after it shows
constexpr float kRetapTime = 1.5f;       // a screen still up this long after a tap is tapped again
constexpr float kGuideLookStep = 0.1f;   // how often the bot looks for the guide while play waits
constexpr float kRelookMin = 0.15f;      // a target gone at release: a fresh look takes this long ...
constexpr float kRelookSpread = 0.15f;   // ... plus up to this much
constexpr float kSwapWait = 0.4f;  // a player wanting to swap waits this long past the shot for the shooter
constexpr int kFirstRevivePrice = 100;  // what the offer asks when its label cannot be read
// Values of a place: a shot that completes a run, one that builds on a ball of its colour; below
// kBuilds a shot only lengthens the chain.
constexpr float kCompletes = 10;
constexpr float kBuilds = 3;

// The balls of colour c either side of the gap in front of index k of a list (between k-1 and k): the
// run a ball of colour c put into that gap joins.
int RunAtGap(const BallList& list, int k, int c, bool& snow) {
    int n = 0;
    snow = false;
    auto is = [&](int j) {
        return j >= 0 && j < static_cast<int>(list.size()) && list[static_cast<size_t>(j)] &&
               list[static_cast<size_t>(j)]->ballId == c;
    };
    for (int j = k - 1; is(j); --j) {
        ++n;
        snow = snow || list[static_cast<size_t>(j)]->ballSpecialType == BallSpecialType::snow;
    }
    for (int j = k; is(j); ++j) {
        ++n;
        snow = snow || list[static_cast<size_t>(j)]->ballSpecialType == BallSpecialType::snow;
    }
    return n;
}

// The gap a shot from `from` that touches list[i] goes into, as the chain decides it: touched from behind,
// behind the ball; else in front of it.
int GapOfHit(const BallList& list, int i, Vec3 from) {
    const BallBase* b = list[static_cast<size_t>(i)].get();
    Vec3 h = b->nextPos - b->Position();
    Vec3 w = b->Position() - from;
    h.z = 0;
    w.z = 0;
    if (h.Length() > 1e-5f && w.Length() > 1e-5f && Vec3::Angle(h, w) < 90 &&
        i + 1 < static_cast<int>(list.size()) && list[static_cast<size_t>(i + 1)])
        return i + 1;
    return i;
}
}  // namespace

AutoplayBot* AutoplayBot::Existing() {
    for (mc::Node* r : mc::World::Get().Roots())
        if (auto* bot = r->GetComponent<AutoplayBot>()) return bot;
    return nullptr;
}

AutoplayBot* AutoplayBot::Install(BotSkill skill, uint32_t seed) {
    AutoplayBot* bot = Existing();
    if (!bot) {
        mc::Node* n = mc::World::Get().CreateNode("AutoplayBot");
        mc::World::Get().DontDestroyOnLoad(n);
        bot = n->AddComponent<AutoplayBot>();
    }
    bot->profile = BotProfile::For(skill);
    bot->rng_.seed(seed);
    return bot;
}

// ---- the bot's own draws --------------------------------------------------------------------------------
// Built on the generator's raw output only, so a seed gives the same run with any standard library.

float AutoplayBot::Uniform() {
    return static_cast<float>(rng_() >> 8) / 16777216.0f;
}

float AutoplayBot::Gauss() {
    const float u1 = std::max(Uniform(), 1e-7f);
    const float u2 = Uniform();
    return std::sqrt(-2.0f * std::log(u1)) * std::cos(2 * mc::kPi * u2);
}

float AutoplayBot::Reaction() {
    const float tail = -std::log(std::max(1.0f - Uniform(), 1e-7f)) * profile.reactionTail;
    return std::min(profile.reactionMin + tail, profile.reactionMax);
}

float AutoplayBot::ReadTime() {
    if (!profile.human) return kExpertReadTime;
    return profile.readMin + (profile.readMax - profile.readMin) * Uniform();
}

// ---- seeing the chain -----------------------------------------------------------------------------------

bool AutoplayBot::OnPath(BezierPathController& path, const BallBase* b) const {
    return b && path.GetBallContainer(b) != nullptr;
}

Vec3 AutoplayBot::Predict(BezierPathController& path, const BallBase* b, Vec3 from, float lead) const {
    Vec3 p = b->Position();
    if (lead <= 0 || !path.IsMainChain(path.GetBallContainer(b)) || !path.moveBall ||
        path.moveState != MoveState::forward)
        return p;
    // The main chain rolls on while the shot flies.
    float t = (p - from).Length() / kShotSpeed;
    return path.ComputePosForMoveInPathForward(p, path.BallsSpeed * t * lead, b->nextPos).position;
}

AutoplayBot::Hit AutoplayBot::FirstHit(BezierPathController& path, Vec3 from, const BallBase* target,
                                       Vec3 at) const {
    // The shot flies straight at `at`; it touches first the ball whose centre it comes within
    // `clearance` of soonest. Aimed at a ball in a row, that is often the neighbour nearer the shooter.
    Hit hit;    // another ball in the way
    Hit aimed;  // the ball aimed at
    Vec3 d = at - from;
    d.z = 0;
    const float len = d.Length();
    if (len < 1e-4f) return hit;
    const Vec3 u = d / len;
    const float r = profile.clearance;
    float first = len - r;  // where it touches the ball aimed at
    auto look = [&](const BallList& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            const BallBase* b = list[i].get();
            if (!b) continue;
            if (b == target) {
                aimed = {b, &list, static_cast<int>(i)};
                continue;
            }
            Vec3 q = b->Position() - from;
            q.z = 0;
            const float along = Vec3::Dot(q, u);
            if (along <= 0) continue;
            const float off2 = (q - u * along).SqrLength();
            if (off2 >= r * r) continue;
            const float entry = along - std::sqrt(r * r - off2);
            if (entry >= first) continue;
            first = entry;
            hit = {b, &list, static_cast<int>(i)};
        }
    };
    look(path.balls);
    for (auto& g : path.forwardBalls) look(*g);
    return hit.ball ? hit : aimed;
}

AutoplayBot::Choice AutoplayBot::Best(BezierPathController& path, BallShoot& shooter, int c, bool light) {
    Choice best;
    if (shooter.cuurentHaveBall.empty() || !shooter.cuurentHaveBall[0]) return best;
    const Vec3 from = shooter.cuurentHaveBall[0]->Position();
    const float end = std::max(path.endPosDistanceForPath, 1.0f);
    // Every ball is a point to aim at; what counts is the place the shot really goes in.
    auto judge = [&](const Hit& h) {
        const BallBase* b = h.ball;
        const BallList& list = *h.list;
        const float danger = 2.0f * path.GetLenInPath(b) / end * profile.dangerWeight;
        if (light) {
            int near = 0;
            auto count = [&](const BallList& l) {
                for (auto& o : l)
                    if (o && o->ballSpecialType != BallSpecialType::shitou &&
                        (o->Position() - b->Position()).Length() <= kLightRadius)
                        ++near;
            };
            count(path.balls);
            for (auto& g : path.forwardBalls) count(*g);
            return static_cast<float>(near) + danger * 3;
        }
        // The run the shot joins at the gap it goes into.
        bool snow = false;
        const int run = RunAtGap(list, GapOfHit(list, h.index, from), c, snow);
        if (run >= (snow ? 3 : 2)) return kCompletes + static_cast<float>(run) + danger;
        if (run > 0) return kBuilds + static_cast<float>(run) + danger;  // a pair to finish later
        return 1.0f - danger * 0.5f;  // no run wants it: near the entrance, out of the way
    };
    auto consider = [&](const BallList& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            BallBase* b = list[i].get();
            if (!b) continue;
            const Vec3 at = Predict(path, b, from, profile.lead);
            const Hit h = FirstHit(path, from, b, at);
            if (!h.ball || h.ball->ballSpecialType == BallSpecialType::shitou) continue;
            float value = judge(h);
            if (profile.choiceNoise > 0) value += Uniform() * profile.choiceNoise;
            if (value <= best.value) continue;
            best = {b, at, value};
        }
    };
    consider(path.balls);
    for (auto& g : path.forwardBalls) consider(*g);
    return best;
}

// ---- screens that wait for a tap ------------------------------------------------------------------------

void AutoplayBot::Tap(mc::Vec2 p) {
    // A press and release at one point, as a finger taps.
    mc::Input::Push({mc::PointerEvent::Type::Down, p});
    mc::Input::Push({mc::PointerEvent::Type::Up, p});
}

bool AutoplayBot::PassGuide(GameManager& gm) {
    // The guide stops play (Ready) and shows its highlighted target; a tap on it goes on.
    if (gm.gameState != GameState::Ready || gm.game_complete) {
        guideSeenAt_ = -1;
        return false;
    }
    const double now = mc::Time::time;
    if (now < nextGuideLook_) return guideSeenAt_ >= 0;
    nextGuideLook_ = now + kGuideLookStep;
    mc::Node* target = mc::World::Get().Find("TargetImage1");  // found only while shown
    if (!target) {
        guideSeenAt_ = -1;
        return false;
    }
    if (guideSeenAt_ < 0) {
        guideSeenAt_ = now;
        guideTapAt_ = now + ReadTime();
    }
    if (now >= guideTapAt_) {
        mc::Vec2 p;
        if (LevelEngine::UiCenterOnScreen(target, p)) {
            Tap(p);
            ++guideTaps;
        }
        guideTapAt_ = now + kRetapTime;
    }
    return true;
}

bool AutoplayBot::AnswerReviveOffer(BezierPathController& path) {
    const int offers = HudCalls::Log().continueOffers;
    const double now = mc::Time::time;
    if (offers < offersSeen_) offersSeen_ = offers;
    if (offers > offersSeen_) {
        offersSeen_ = offers;
        offer_ = Offer::Reading;
        offerTapAt_ = now + ReadTime();
    }
    if (offer_ == Offer::None) return false;
    auto answered = [&](bool revived) {
        offer_ = Offer::None;
        if (revived) {
            ++revives;
            ++revivesThisLevel_;
        } else {
            ++givenUp;
        }
        return false;
    };
    if (path.game_State == Game_State::GameOver) return answered(false);
    mc::Node* panel = mc::World::Get().Find("GameContinuePanel");
    if (!panel) {
        // The offer closed after the answer; or there are no screens at all (logic-only runs): give up
        // straight away, so the level still ends.
        switch (offer_) {
            case Offer::TappedRevive:
                return answered(true);
            case Offer::TappedGiveUp:
                return answered(false);
            case Offer::None:
            case Offer::Reading:
                break;
        }
        if (!HudCalls::GetBackend()) {
            path.StartMove_OverGame();
            return answered(false);
        }
        return true;
    }
    if (now < offerTapAt_) return true;
    int price = std::atoi(LevelEngine::GetText(CommonExtension::FindAll(panel, "BtnContinue/Text")).c_str());
    if (price <= 0) price = kFirstRevivePrice;
    const int coins = GameRoot::Instance()->LocalData().currentMoney;
    const bool revive = profile.human && revivesThisLevel_ < profile.maxRevives && coins >= price;
    mc::Vec2 p;
    const bool tapped = LevelEngine::UiCenterOnScreen(
        CommonExtension::FindAll(panel, revive ? "BtnContinue" : "BtnClose"), p);
    if (tapped) Tap(p);
    // Once a tap has gone out, the answer is the one chosen last.
    if (tapped || offer_ != Offer::Reading) offer_ = revive ? Offer::TappedRevive : Offer::TappedGiveUp;
    offerTapAt_ = now + kRetapTime;
    return true;
}

// ---- shots ----------------------------------------------------------------------------------------------

void AutoplayBot::Fire(BallShoot& shooter, Vec3 meant, Vec3 aimed) {
    // The shooter's input entry points: aim at a screen point, then release.
    lastMeant = meant;
    lastAimed = aimed;
    shooter.Click(LevelEngine::WorldToScreenPoint(aimed));
    shooter.Shoot();
    ++shots;
}

void AutoplayBot::ExpertTurn(BezierPathController& path, BallShoot& shooter) {
    const int c0 = shooter.BallIndex[0] + 1;
    const int c1 = shooter.BallIndex[1] + 1;
    Choice now = Best(path, shooter, c0, shooter.lightball);
    if (!shooter.lightball && shooter.CanSwap()) {
        Choice next = Best(path, shooter, c1, false);
        if (next.value > now.value + profile.swapMargin) {
            shooter.RefreshBallIndex();
            ++swaps;
            return;
        }
    }
    const double t = mc::Time::time;
    if (!now.target || (!shooter.lightball && now.value < kBuilds && profile.holdMax > 0)) {
        // Every ball put in pushes the front one place on: with nothing to build on in sight (the far
        // side of a spiral, say), wait for the chain to bring a place, but not for ever.
        if (holdSince_ < 0) holdSince_ = t;
        if (!now.target || t - holdSince_ < profile.holdMax) return;
    }
    holdSince_ = -1;
    lastReaction = 0;
    Fire(shooter, now.aim, now.aim);
}

void AutoplayBot::HumanTurn(BezierPathController& path, BallShoot& shooter) {
    const double now = mc::Time::time;
    // Steps through the turn until it has to wait for time to pass or the shooter.
    for (;;) {
        switch (turn_) {
            case Turn::Idle:
                readyAt_ = now;
                fireAt_ = now + Reaction();
                target_.reset();
                turn_ = Turn::Reacting;
                break;
            case Turn::Reacting:
            case Turn::ReactingAfterSwap:
                // Halfway through the reaction the player has taken in the chain and picks a place.
                if (now < readyAt_ + 0.5 * (fireAt_ - readyAt_)) return;
                Decide(path, shooter, now);
                break;
            case Turn::WaitingToSwap:
                // As soon as the shooter lets them (not while a shot still flies).
                if (shooter.CanSwap()) {
                    shooter.RefreshBallIndex();
                    ++swaps;
                    readyAt_ = now;
                    fireAt_ = now + profile.swapPause + 0.5f * Reaction();
                    turn_ = Turn::ReactingAfterSwap;
                    return;
                }
                if (now < swapBy_) return;
                turn_ = Turn::Aiming;  // waited long enough: shoot the ball in hand
                break;
            case Turn::Aiming: {
                if (now < fireAt_) return;
                if (!OnPath(path, target_.get())) {
                    // The ball looked at has gone (popped, blown away): look again.
                    Choice again = Best(path, shooter, shooter.BallIndex[0] + 1, shooter.lightball);
                    target_ = again.target;
                    fireAt_ = now + kRelookMin + kRelookSpread * Uniform();
                    return;
                }
                const Vec3 from = shooter.cuurentHaveBall[0]->Position();
                const Vec3 meant = Predict(path, target_.get(), from, 1);
                const Vec3 judged = Predict(path, target_.get(), from, profile.lead);
                Vec3 d = judged - from;
                d.z = 0;
                const float dist = d.Length();
                Vec3 aimed = judged;
                if (dist > 1e-4f) {
                    // The thumb strays across the line of flight, more the farther the target.
                    const Vec3 across(-d.y / dist, d.x / dist, 0);
                    aimed = judged + across * (Gauss() * (profile.aimBase + profile.aimPerUnit * dist));
                }
                lastReaction = static_cast<float>(now - readyAt_);
                Fire(shooter, meant, aimed);
                turn_ = Turn::Idle;
                return;
            }
        }
    }
}

void AutoplayBot::Decide(BezierPathController& path, BallShoot& shooter, double now) {
    const bool maySwap = turn_ == Turn::Reacting;
    const int c0 = shooter.BallIndex[0] + 1;
    Choice cur = Best(path, shooter, c0, shooter.lightball);
    target_ = cur.target;
    turn_ = Turn::Aiming;
    if (shooter.lightball || !maySwap) return;
    // A better place for the next ball makes them swap.
    Choice next = Best(path, shooter, shooter.BallIndex[1] + 1, false);
    if (next.value > cur.value + profile.swapMargin && Uniform() < profile.swapChance) {
        turn_ = Turn::WaitingToSwap;
        swapBy_ = std::max(fireAt_, now) + kSwapWait;
    }
}

void AutoplayBot::Update() {
    BezierPathController* path = BezierPathController::Existing();
    BallShoot* shooter = BallShoot::Existing();
    GameManager* gm = GameManager::Existing();
    if (!path || !shooter || !gm) return;
    if (path != levelSeen_) {
        // A new level scene: nothing carries over but the counts.
        levelSeen_ = path;
        revivesThisLevel_ = 0;
        turn_ = Turn::Idle;
        guideSeenAt_ = -1;
        nextGuideLook_ = 0;
        offer_ = Offer::None;
        holdSince_ = -1;
    }
    if (AnswerReviveOffer(*path)) return;
    if (PassGuide(*gm)) return;
    const bool ready = gm->gameState == GameState::Running && !gm->game_complete && shooter->canshoot &&
                       shooter->cuurentHaveBall.size() >= 2 && shooter->cuurentHaveBall[0];
    if (!ready) {
        turn_ = Turn::Idle;
        if (!shooter->canshoot) holdSince_ = -1;
        return;
    }
    if (profile.human)
        HumanTurn(*path, *shooter);
    else
        ExpertTurn(*path, *shooter);
}
