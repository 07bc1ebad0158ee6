#pragma once
// Skill: the trigger of a skill effect object (the thunder arrow's lightning, a meteor's impact). Every
// chain ball it touches is destroyed for 10 points; the first special ball it destroys fires its effect,
// later ones are destroyed without it. The object itself keeps going until its template ends it.
#include "balls/SkillType.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

class Skill : public mc::Behaviour {
public:
    MC_COMPONENT(Skill)
    SkillType skillType = SkillType::ThunderArrow;
    bool isTriggerSpecialBall = false;

    static constexpr float kScore = 10;
    // Delay handed to the special effects a skill fires.
    static constexpr float kThunderDelay = 2;
    static constexpr float kYunshiDelay = 3;

    void Fields(mc::FieldVisitor& v) override;
    void OnTriggerEnter(mc::Collider& other) override;
};
