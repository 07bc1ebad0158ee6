#pragma once
// One entry of a level's ball queue: a colour number and the special kind the ball enters with.
#include "balls/BallSpecialType.h"

class QueueBall {
public:
    QueueBall() = default;
    QueueBall(int color_, BallSpecialType specialType_) : color(color_), specialType(specialType_) {}
    int color = 0;
    BallSpecialType specialType = BallSpecialType::None;
    bool operator==(const QueueBall&) const = default;
};
