// The command line of `dressup`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/util/math.h"
#include "platform/services/purchases.h"

namespace app {

struct Options {
    bool headless = false;
    int frames = -1;                    // -1: until the window closes (headless: 180)
    platform::Vec2 screen{1080, 1920};  // the game's screen in pixels
    bool screenGiven = false;
    std::string screenshot;  // the last frame, as PNG
    std::string recordDir;   // numbered PNGs every `every` frames
    int every = 30;
    std::string replay;     // a script of pointer actions
    std::string dumpState;  // a JSON summary written at the end
    bool offline = false;   // pretend the network is down
    bool overlay = false;   // start with the debug overlay shown
    bool autoplay = false;  // the player bot plays the dressing step
    int coins = -1;         // >= 0: the saved coin balance to start with
    int level = -1;         // >= 1: the saved current level to start the play scene at
    std::string language;   // not empty: the language to save and play in ("fr")
    int soakMinutes = 0;    // > 0: the bot plays level after level, drawn offscreen, for this long
    std::string scene;      // the scene to start in (default: the build list's first)
    std::string content;    // the content folder (default: the one built with)
    bool ads = true;        // the local ad service fills; --ads none: nothing ever loads
    std::vector<std::string> adSettings;  // --ad KEY=VALUE, checked, in order
    std::string adKeys;                   // a JSON file with the ad service's key and unit ids
    std::string adSettingsFile;           // --ad-settings: the same keys as --ad, in a JSON object
    std::string remoteConfig;             // the remote configuration's document (default: beside the save)
    std::vector<std::string> pushMessages;  // --push-message TEXT, delivered a second into the run
    platform::LocalStoreSettings::Outcome purchaseOutcome = platform::LocalStoreSettings::Outcome::Bought;
    bool purchaseGiven = false;  // --purchase: the store answers by itself, even in a window
    std::string storeKey;        // the file of the store's signing key (default: beside the save)
};

// Parses the arguments; on a bad or unknown one, nothing and a message in `error`. `--help` gives
// an Options with `help` set in `error` as "help".
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

// What a frame of a run does with its picture. A window shows every frame; headless, only the
// frames written out (one in `every` with --record, the last with --screenshot) are drawn.
struct FrameOutput {
    bool draw = false;
    bool record = false;  // a numbered PNG of it goes into the record folder
};
FrameOutput frameOutput(const Options& options, bool windowed, std::uint64_t frame, int frames);

extern const char* const kUsage;

}  // namespace app
