#pragma once
// BotProfile: how one skill of the autoplay bot plays. The expert plays at once and exactly; good and
// casual play as people do: a reaction before each shot, aim that strays more the farther the target,
// a partial judgement of where the chain will be when the shot lands, fewer swaps, a weaker choice of
// target (casual), and a revive for coins now and then. Plain data; AutoplayBot reads it.
#include <string>

enum class BotSkill { expert, good, casual };

struct BotProfile {
    BotSkill skill = BotSkill::expert;
    bool human = false;  // draws reaction times and aim errors; the expert draws nothing

    // Reaction before a shot, seconds after the shooter is ready: a floor plus an exponential tail.
    float reactionMin = 0;
    float reactionTail = 0;  // mean of the tail
    float reactionMax = 0;
    // Aim error across the line of flight, world units: sigma = aimBase + aimPerUnit * distance.
    float aimBase = 0;
    float aimPerUnit = 0;
    // Share of the chain's roll during the flight that the aim allows for (the expert: all of it).
    float lead = 1;
    // Target choice: weight of the nearness to the hole, a random spread over the candidates' values
    // (a person misjudges), and how wide a lane the shot needs past the other balls.
    float dangerWeight = 1;
    float choiceNoise = 0;
    float clearance = 0.55f;
    // Swapping: the next ball must be this much better; a person sees the chance only so often.
    float swapMargin = 2;
    float swapChance = 1;
    float swapPause = 0;  // seconds a swap takes before the shot goes on
    // Seconds the bot holds a ball that no visible run wants before it fires it anyway (0: never holds).
    float holdMax = 0;
    // Screens: seconds to read the guide or the revive offer before tapping.
    float readMin = 0.5f;
    float readMax = 0.5f;
    // Revives taken for coins in one level (never for an advert).
    int maxRevives = 0;

    static BotProfile For(BotSkill skill);
    // "expert", "good" or "casual"; false for any other name.
    static bool Parse(const std::string& name, BotSkill& out);
    static const char* Name(BotSkill skill);
};
