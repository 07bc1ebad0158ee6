#pragma once
// Which way the chain runs: forward (normal), backward (reverse effect or revive), pause (pause effect).
enum class MoveState : int { forward = 0, backward = 1, pause = 2 };
