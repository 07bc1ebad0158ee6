/*
 * Turns a bot skill into a filled set of playing parameters and converts skills to and from their
 * names. For starts from the struct's defaults and overrides only what differs, so a field not set
 * in a case keeps its default.
 */
#include "balls/BotProfile.h"

BotProfile BotProfile::For(BotSkill skill) {
    BotProfile p;
    p.skill = skill;
    switch (skill) {
        case BotSkill::expert:
            // The expert's other values are the defaults; it alone gets a holding time, as good
            // and casual keep 0.
            p.holdMax = 1.0f;
            break;
        case BotSkill::good:
            // A practised player: about half a second from reload to release, a steady thumb.
            p.human = true;
            p.reactionMin = 0.25f;
            p.reactionTail = 0.25f;
            p.reactionMax = 1.5f;
            p.aimBase = 0.05f;
            // At a distance of 10 units sigma is 0.05 + 0.022 * 10 = 0.27; casual gets 0.09 + 0.45
            // = 0.54, twice as wide.
            p.aimPerUnit = 0.022f;
            p.lead = 0.6f;
            p.dangerWeight = 1;
            p.choiceNoise = 2;
            p.clearance = 0.5f;
            p.swapMargin = 4;
            p.swapChance = 0.5f;
            p.swapPause = 0.3f;
            p.readMin = 0.8f;
            p.readMax = 2;
            p.maxRevives = 2;
            break;
        case BotSkill::casual:
            // Plays for fun: slower, looser aim, takes whatever match catches the eye.
            p.human = true;
            p.reactionMin = 0.45f;
            p.reactionTail = 0.5f;
            p.reactionMax = 2.5f;
            p.aimBase = 0.09f;
            p.aimPerUnit = 0.045f;
            p.lead = 0.2f;
            p.dangerWeight = 0.3f;
            p.choiceNoise = 6;
            p.clearance = 0.35f;
            p.swapMargin = 6;
            p.swapChance = 0.2f;
            p.swapPause = 0.45f;
            p.readMin = 1.5f;
            p.readMax = 3.5f;
            p.maxRevives = 1;
            break;
    }
    return p;
}

bool BotProfile::Parse(const std::string& name, BotSkill& out) {
    // Compares with Name, so each spelling stands in one place. The match is exact, and out is
    // left untouched on failure.
    for (BotSkill s : {BotSkill::expert, BotSkill::good, BotSkill::casual})
        if (name == Name(s)) {
            out = s;
            return true;
        }
    return false;
}

const char* BotProfile::Name(BotSkill skill) {
    switch (skill) {
        case BotSkill::expert:
            return "expert";
        case BotSkill::good:
            return "good";
        case BotSkill::casual:
            return "casual";
    }
    // Reached only by a value outside the enum.
    return "expert";
}
