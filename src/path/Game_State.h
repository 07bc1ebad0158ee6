#pragma once
// The path controller's run state: Running for the whole level, GameOver once the player gave up.
enum class Game_State : int { Ready = 0, Running = 1, GameOver = 2 };
