/*
 * Runs the game through the same parseOptions and runGame calls that serve its command line, then
 * judges each run by its exit status, its captured log and the state dump it writes. Other tests
 * here start no game: they feed input scripts to an engine fixture frame by frame, or check option
 * parsing and which frames get drawn. The tests that run the game share one piece of process
 * state, the XDG_DATA_HOME variable, so each sets it to a folder of its own before its run and
 * deletes the folder at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_runner.h"
#include "app/options.h"
#include "platform/scene/input.h"
#include "platform/device/input_script.h"
#include "platform/util/log.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

// A file that cannot be opened reads as an empty string, so two missing dumps would compare equal;
// the demo replay test checks for that separately.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the game as the command line `args` (after the program name) would; true when it ran and
// ended well.
bool runDressup(std::vector<std::string> args) {
    // The program name goes in before any pointer is taken, because inserting into the vector
    // later could move the strings and leave argv pointing at freed memory.
    args.insert(args.begin(), "dressup");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::string error;
    auto options = app::parseOptions(int(argv.size()), argv.data(), error);
    // ASSERT_TRUE does not compile in a function that returns a value, so a parse failure is only
    // recorded here, and the && below keeps the empty result from being dereferenced.
    EXPECT_TRUE(options) << error;
    return options && app::runGame(*options, std::chrono::steady_clock::now()) == 0;
}

// A faulty script and the path of the field its first error must name, with actions counted from
// 0.
struct BadScript {
    const char* json;
    const char* field;
};

TEST(InputScriptErrors, NameTheActionAndField) {
    const BadScript cases[] = {
        {R"({"taps": []})", "actions"},
        {R"({"actions": [{"tap": [1, 2]}]})", "actions[0].at"},
        {R"({"actions": [{"at": 1, "tap": [1]}]})", "actions[0].tap"},
        {R"({"actions": [{"at": 1}, {"at": 2, "drag": [[0, 0]]}]})", "actions[0]"},
        {R"({"actions": [{"at": 1, "drag": [[0, 0], [5, 5]], "seconds": 0}]})", "actions[0].seconds"},
    };
    for (const BadScript& c : cases) {
        ContentErrors errors;
        InputScript::fromJson(Json::parse(c.json), "script.json", errors);
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_EQ(errors[0].file, "script.json");
        // Only the first error is compared. In the fourth case the action at 1 has a time but
        // nothing to do, so the error must name actions[0] as a whole and come ahead of anything
        // said about the second action.
        EXPECT_EQ(errors[0].field, c.field) << c.json;
    }
}

using ScriptFeed = testing_support::EngineTest;

// The script lists the action at 0.5 before the one at 0.1, yet the presses must arrive in order
// of time. It has three actions but only two presses, since a release does not count as the
// pointer going down.
TEST_F(ScriptFeed, ActionsArriveOnTheirFrameInScreenPixels) {
    ContentErrors errors;
    auto script = InputScript::fromJson(
        Json::parse(R"({"actions": [{"at": 0.5, "tap": [540, 480]}, {"at": 0.1, "press": [0, 0]},
                                    {"at": 0.2, "release": true}]})"),
        "s", errors);
    ASSERT_TRUE(errors.empty());
    std::vector<std::pair<std::uint64_t, Vec2>> downs;
    for (std::uint64_t f = 0; f < 40; ++f) {
        // The script is fed before the frame runs, so that an action due on frame f is seen by
        // that same frame. Forty frames reach past the last action, at 0.5 * 60 = frame 30.
        script.feed(f, 1.0 / 60, {1080, 1920}, engine.input());
        run.runFrames(1);
        if (engine.input().pointerWentDown()) downs.push_back({f, engine.input().pointerPosition()});
    }
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].first, 6u) << "0.1 s is frame 6";
    EXPECT_EQ(downs[0].second, Vec2(0, 1920)) << "top left in layout units is (0, height) on screen";
    EXPECT_EQ(downs[1].first, 30u);
    // The y axis flips between layout and screen: 1920 - 480 = 1440, while x stays 540 on a screen
    // 1080 wide.
    EXPECT_EQ(downs[1].second, Vec2(540, 1440));
    EXPECT_TRUE(script.finished());
}

// The engine demo replayed headless twice: the same dump, and the taps reached the button.
TEST(Replay, HeadlessRunsAreDeterministicAndTapsReachTheScene) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    const auto dir =
        std::filesystem::temp_directory_path() / ("dressup-replay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    std::string dumps[2];
    for (int run = 0; run < 2; ++run) {
        const std::string dump = (dir / ("dump" + std::to_string(run) + ".json")).string();
        const std::string replay = std::string(DRESSUP_CONTENT_DIR) + "/Demo/demo.replay.json";
        // A new capture for each run, so the second run has to log its own two taps.
        LogCapture log;
        EXPECT_TRUE(runDressup({"--headless", "--frames", "300", "--scene", "EngineDemo", "--replay", replay,
                                "--dump-state", dump}));
        EXPECT_TRUE(log.contains("demo: the button was tapped (2)")) << "both replayed taps landed";
        dumps[run] = slurp(dump);
    }
    EXPECT_FALSE(dumps[0].empty());
    // The dumps are compared as text, so even a number printed differently or a changed order of
    // members fails the test.
    EXPECT_EQ(dumps[0], dumps[1]);
    const Json state = Json::parse(dumps[0]);
    EXPECT_EQ(state["scene"], "EngineDemo");
    EXPECT_EQ(state["level"], 1);
    EXPECT_TRUE(state["settings"].is_object());
    EXPECT_EQ(state["tree"]["active"][1]["name"], "Canvas");
    std::filesystem::remove_all(dir);
}

// The object of a state dump's tree at `path` (names from a root down), or null.
const Json* dumpedObject(const Json& roots, std::initializer_list<const char*> path) {
    // Goes down one list of siblings per name: for HUD, UIRoot, GamePlay it searches the roots,
    // then HUD's children, then UIRoot's. Where siblings share a name the last one wins, and an
    // empty path gives null.
    const Json* level = &roots;
    const Json* found = nullptr;
    for (const char* name : path) {
        found = nullptr;
        for (const Json& o : *level)
            if (o.value("name", "") == name) found = &o;
        if (!found) return nullptr;
        // Stands in for the children of an object that has none, so a longer path ends in null. It
        // is static because level still points at it on the next turn of the loop.
        static const Json none = Json::array();
        level = found->contains("children") ? &found->at("children") : &none;
    }
    return found;
}

// The bot plays the dressing step twice from a fresh save: the same game both times.
TEST(Replay, AutoplayRunsFromAFreshSaveEndTheSame) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("dressup-autoplay-" + std::to_string(::getpid()));
    std::string dumps[2];
    for (int run = 0; run < 2; ++run) {
        // Each run gets its own save folder; with a shared one the second run would start from
        // what the first had saved.
        const auto save = dir / ("save" + std::to_string(run));
        std::filesystem::create_directories(save);
        setenv("XDG_DATA_HOME", save.c_str(), 1);
        const std::string dump = (dir / ("dump" + std::to_string(run) + ".json")).string();
        EXPECT_TRUE(runDressup({"--headless", "--scene", "MainGame", "--autoplay", "--coins", "150",
                                "--frames", "1500", "--dump-state", dump}));
        dumps[run] = slurp(dump);
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    const Json state = Json::parse(dumps[0]);
    // The run starts with 150 coins and ends with 100, so the bot's play costs 50 on balance.
    EXPECT_EQ(state["settings"]["cr_Coin"], 100);
    // The bot pressed next: the dressing display has closed for the story.
    const Json* display = dumpedObject(state["tree"]["active"], {"HUD", "UIRoot", "GamePlay"});
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->at("active").get<bool>());
    std::filesystem::remove_all(dir);
}

// Headless, a frame is drawn only when it is written out; a window draws them all.
TEST(Options, HeadlessRunsDrawOnlyTheFramesTheyWrite) {
    app::Options recorded;
    recorded.recordDir = "shots";
    recorded.every = 30;
    app::Options shot;
    shot.screenshot = "last.png";
    struct Case {
        const app::Options* options;
        bool windowed;
        std::uint64_t frame;
        bool draw, record;
    };
    const app::Options plain;
    const Case cases[] = {
        {&recorded, false, 0, true, true},   {&recorded, false, 29, false, false},
        {&recorded, false, 60, true, true},  {&shot, false, 98, false, false},
        {&shot, false, 99, true, false},     {&plain, false, 5, false, false},
        {&recorded, true, 29, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // Of 100 frames the last is number 99, so the screenshot draws 99 and not 98. With every =
        // 30, frames 0 and 60 are recorded and 29 is not; in a window frame 29 is drawn all the
        // same, but still not recorded.
        const app::FrameOutput out = app::frameOutput(*c.options, c.windowed, c.frame, 100);
        EXPECT_EQ(out.draw, c.draw);
        EXPECT_EQ(out.record, c.record);
    }
}

// A scene that is not there: the run does not start and says which scenes there are.
TEST(Replay, AnUnknownSceneListsTheScenesThereAre) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("dressup-nope-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    LogCapture log;
    // A command line that did not parse would already fail the test inside runDressup, so false
    // here means that runGame itself returned a non-zero status.
    EXPECT_FALSE(runDressup({"--headless", "--frames", "1", "--scene", "Nope"}));
    EXPECT_TRUE(log.contains("no scene 'Nope'; the scenes are Boot, MainGame, EngineDemo", LogLevel::Error));
    std::filesystem::remove_all(dir);
}

// What a run was asked to write and could not (a full disk) fails it.
TEST(Replay, AWriteThatFailsEndsTheRunWithStatusOne) {
    const auto dir = std::filesystem::temp_directory_path() / ("dressup-full-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    // On Linux /dev/full opens normally but refuses every write as if the disk were full. It is
    // not a folder, so the frames folder cannot be created under it either.
    const std::vector<std::vector<std::string>> asks = {
        {"--screenshot", "/dev/full"}, {"--dump-state", "/dev/full"}, {"--record", "/dev/full/frames"}};
    for (const auto& ask : asks) {
        SCOPED_TRACE(ask[0]);
        std::vector<std::string> args = {"dressup", "--headless", "--frames", "2", "--scene", "EngineDemo"};
        args.insert(args.end(), ask.begin(), ask.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        std::string error;
        auto options = app::parseOptions(int(argv.size()), argv.data(), error);
        ASSERT_TRUE(options) << error;
        // Calls runGame directly because runDressup only tells zero from non-zero, and the status
        // must be exactly 1.
        EXPECT_EQ(app::runGame(*options, std::chrono::steady_clock::now()), 1);
    }
    std::filesystem::remove_all(dir);
}

// Content that validate rejects is said to be broken as the run starts, with validate's report.
TEST(Replay, APlayRunOnBrokenContentSaysSoAtTheStart) {
    const auto dir = std::filesystem::temp_directory_path() / ("dressup-broken-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Works on a copy, so the shipped content stays as it is for the other tests.
    std::filesystem::copy(DRESSUP_CONTENT_DIR, dir / "content", std::filesystem::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the run reads it. 1e300 is valid JSON and a number, but not an integer.
    std::ofstream(dir / "content/Levels/Level_02.template.json") << R"({"name": "Level_02", "layer": 1e300})";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    LogCapture log;
    // The result is ignored on purpose: this test is about what the log says, not about how the
    // run ends.
    runDressup({"--headless", "--frames", "2", "--content", (dir / "content").string()});
    EXPECT_TRUE(log.contains("the content has problems", LogLevel::Error));
    EXPECT_TRUE(log.contains("Level_02.template.json: Level_02: layer: expected an integer", LogLevel::Error));
    EXPECT_TRUE(log.contains(": 1 problem", LogLevel::Error));
    std::filesystem::remove_all(dir);
}

// A command line without the program name, whether it must parse, and a piece of the error message
// to look for where the wording matters.
struct OptionCase {
    std::vector<std::string> args;
    bool ok;
    const char* says = "";
};

TEST(Options, ParseOrSayWhatIsWrong) {
    const OptionCase cases[] = {
        {{"--headless", "--frames", "10", "--screen", "1242x2688"}, true},
        {{"--record", "out", "--every", "5", "--offline", "--overlay"}, true},
        {{"--frames"}, false},
        {{"--frames", "-3"}, false},
        {{"--screen", "1080"}, false},
        {{"--screen", "0x1920"}, false},
        {{"--wobble"}, false},
        {{"--autoplay", "--coins", "150"}, true},
        {{"--coins", "lots"}, false},
        {{"--coins", "-10"}, false, "0 or more"},
        {{"--soak", "30"}, true},
        {{"--soak", "0"}, false},
        {{"--language", "fr"}, true},
        {{"--language", "../en"}, false, "a language code"},
    };
    for (const OptionCase& c : cases) {
        // Built afresh for each case, since argv points into these strings and they must outlive
        // the call to parseOptions.
        std::vector<std::string> args = {"dressup"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        std::string error;
        auto o = app::parseOptions(int(argv.size()), argv.data(), error);
        EXPECT_EQ(bool(o), c.ok) << ::testing::PrintToString(c.args) << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::vector<std::string> args = {"dressup", "--screen", "1536x2048"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::string error;
    // The count of 3 must match args above: the program name, the option and its value.
    EXPECT_EQ(app::parseOptions(3, argv.data(), error)->screen, Vec2(1536, 2048));
}

}  // namespace
