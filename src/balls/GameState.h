#pragma once
// The game manager's switch that blocks and releases aiming, firing and skills.
enum class GameState : int { Ready = 0, Running = 1, GameOver = 2, GameComplete = 3 };
