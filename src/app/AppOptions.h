#pragma once
// Command line of the marblechain executable.
#include <cstdint>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    long long frames = -1;  // headless: stop after this many frames (-1: until the run ends)
    uint32_t seed = 0;
    bool seedSet = false;
    std::string now;  // ISO local time for the device clock
    std::string dataDir;
    std::string lang;
    std::string script;
    std::string screenshot;
    std::string resDir;
    std::vector<std::string> overlays;
    std::string scene;             // first scene to load
    int level = 0;                 // start this level directly
    int edit = 0;                  // open this level in the path editor
    bool discardAutosave = false;  // --edit: throw away the level's unsaved edit first
    std::string contentDir;        // the source tree's content/ (the editor saves into its levels/)
    std::string dumpState;
    bool autoplay = false;
    std::string autoplaySkill = "expert";  // expert, good or casual
    bool adFail = false;
    bool noAd = false;
    bool fps = false;  // window: log the achieved frame rate once a second
    bool help = false;
    std::string record;  // write every input of the run here
    std::string replay;  // play this recording back
    // Test aid, not listed in the usage: appends one line per step of each save to this file
    // ("begin", "commit", "renamed", "end", with the file and a digest of its bytes) so that a test
    // that kills the game can tell which save was in flight.
    std::string saveJournal;

    // False with a one-line reason on a bad command line.
    bool Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};
