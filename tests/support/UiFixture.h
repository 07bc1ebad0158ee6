#pragma once
// Boots the engine headless on the built content (res/ of the build), with a fresh persistent-data
// folder per test, a fixed step of 1/120 s and a fixed clock; helpers step frames and seconds, load
// scenes and press buttons by node name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Math.h"

namespace mc {
class Node;
}

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // Loads the scene and runs its first frame.
    void LoadScene(const std::string& name);
    // Loads the title scene (language code as on the command line) and waits for the save record.
    void BootTitle(const std::string& lang = "en_US");
    // The active node of that name (or "a/b" path) in the loaded scenes.
    mc::Node* Find(const std::string& name);
    // Clicks the button on the node of that name, as a player would (through its listeners).
    bool Press(const std::string& name);
    // Pointer events at a screen point (pixels, origin bottom left), each followed by a frame.
    void Tap(mc::Vec2 p);

    bool LogHas(const std::string& needle);
    std::string TextOf(const std::string& name);
    // Indexes `dir` over the built content (its files win) until the test ends; again after changing
    // the folder's files.
    void UseOverlay(const std::filesystem::path& dir);

    std::filesystem::path dataDir;

private:
    std::string builtResDir_;  // the content indexed before the first overlay, put back after the test
};
