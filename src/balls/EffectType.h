#pragma once
// The short-lived effects GameObjectGen places: a ball break, the light-ball explosion, fireworks.
enum class EffectType : int { BallBroken = 0, LightBallBomb = 1, Yanhua = 2 };
