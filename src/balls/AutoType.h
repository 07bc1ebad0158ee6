#pragma once
// How AutoRecycle removes its object: destroy it, give it back to its pool, or never by itself.
enum class AutoType : int { Destroy = 0, Recycle = 1, ManualRecycle = 2 };
