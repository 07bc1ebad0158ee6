#pragma once
// DrapType: the kind of a listed reward: coins or hearts.
enum class DrapType : int { money = 0, lift = 1 };
