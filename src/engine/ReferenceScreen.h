#pragma once
// The reference screen: the portrait size, in pixels, that the game's screens are laid out for. The
// logical screen is this size, canvases scale from it to the actual screen, and reference pixels
// (scripts, replays, drag thresholds) are pixels of it.
namespace mc {

inline constexpr int kReferenceScreenWidth = 640;
inline constexpr int kReferenceScreenHeight = 1136;

}  // namespace mc
