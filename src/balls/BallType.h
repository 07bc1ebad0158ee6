#pragma once
// Whether a ball belongs to the chain or to the shooter (waiting or in flight).
enum class BallType : int { CommonBall = 0, ShootBall = 1 };
