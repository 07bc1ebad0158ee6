#pragma once
// LevelResult: whether a level's result is known, read from its screens (the win or the lose screen is
// up). Runs that end with the level (headless runs, the editor's play-test) wait on it.
class LevelResult {
public:
    static bool ScreenUp();
    // True once the result screen has stayed up for `seconds` of real time; starts over when it goes.
    bool ShownFor(float seconds);

private:
    double shownAt_ = -1;
};
