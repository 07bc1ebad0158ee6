#pragma once
// The skill a skill trigger object belongs to: the thunder arrow's lightning or a meteor's impact.
enum class SkillType : int { ThunderArrow = 0, Yunshi = 1 };
