#pragma once
// The banner the HUD plays when a slow, reverse or pause ball fires.
enum class BallBuff : int { SLOW = 0, REVERSE = 1, STOP = 2 };
