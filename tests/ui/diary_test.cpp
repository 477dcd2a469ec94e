// The win popup, the diary between levels and the level's advance, played with a finger on the
// shipped "MainGame".
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/level_files.h"
#include "core/module.h"
#include "platform/device/audio.h"
#include "platform/device/device_services.h"
#include "platform/device/frame_grab.h"
#include "platform/device/haptics.h"
#include "platform/render/screen_boxes.h"
#include "stories/story_controller.h"
#include "support/play_fixture.h"
#include "ui/diary_box.h"
#include "ui/internet_popup.h"
#include "audio/sound_manager.h"
#include "audio/vibration_controller.h"
#include "backend_sdl/png_file.h"
#include "backend_sdl/sdl_render_device.h"
#include "platform/render/renderer.h"
#include "ui/setting_popup.h"
#include "ui/toast.h"
#include "ui/win_popup.h"

namespace {

constexpr int kShippedLevels = 12;  // the catalogue as it ships

using core::Module;

// Fixture for a full game session with a fake device and a recording speaker, which stay installed
// across every reopen within a test.
class Diary : public testing_support::PlayTest {
protected:
    // Both fakes are made current before a test can call start(), so the game finds them from its
    // first frame.
    Diary() {
        platform::DeviceServices::setCurrent(&device);
        platform::AudioDevice::setCurrent(&speaker);
    }
    // The session goes first, while the device and speaker it may still use are alive. Left to the
    // base class it would outlast them, because members of a derived class are destroyed before
    // those of its base.
    ~Diary() override {
        session.reset();
        platform::AudioDevice::setCurrent(nullptr);
        platform::DeviceServices::setCurrent(nullptr);
    }
    // Looks through everything the speaker has recorded since the fixture was built, so it tells
    // that a clip was started at some point, not when or how often.
    bool heard(const std::string& clip) const {
        return std::any_of(speaker.records().begin(), speaker.records().end(), [&](const auto& r) {
            return r.action == platform::RecordingAudioDevice::Action::Start && r.clip == clip;
        });
    }

    static const std::string& shown(const platform::Handle<platform::Text>& text) { return text->text; }
    // A handle that is empty or whose object is gone counts as off, and so does an active object
    // under a hidden parent.
    static bool on(const platform::Handle<platform::Object>& o) { return o && o->activeInHierarchy(); }
    // The lookup is dereferenced unchecked, so child must name an object that exists under the
    // card, hidden or not.
    platform::Object& winPanel(const char* child) {
        return *find(std::string("HUD/UIRoot/Screen/WinPopUp/Panel/Card/") + child);
    }
    // Counts over all events still in the list. A test that wants the starts of one step has to
    // clear the list just before it.
    int levelStarts() const {
        return int(std::count_if(analytics.events.begin(), analytics.events.end(),
                                 [](const auto& e) { return e.name == "a_level_start"; }));
    }
    // From a later run's diary: the next button plays the current level.
    // A game of three levels: the shipped catalogue cut short, so the ends of the diary are near.
    static void threeLevels() { core::GameManager::Instance->levelInfos().resize(3); }
    // Story pictures in the book that still exist.
    static int picturesInTheBook() {
        // The controller's list may keep handles to destroyed pictures. Such a handle converts to
        // false and adds nothing, so the sum can be smaller than the list's size.
        int n = 0;
        for (const auto& picture : ui::UIController::Instance->storyObjs) n += bool(picture);
        return n;
    }
    // Waits for the book to open, since a level has to be running before winLevel() can finish it.
    // The assertion ends this helper alone, not the test that called it.
    void playFromTheDiary() {
        tap(diaryNext());
        ASSERT_TRUE(run().runUntil([this] { return level() && level()->bookIsOpen(); }, 600));
    }

    platform::HeadlessServices device;
    platform::RecordingAudioDevice speaker;
};

TEST_F(Diary, WinningLevelOnePaysOneHundredWritesItsPageAndOffersLevelTwoOnTheFacingPage) {
    start();
    // The entry's voice is the clip named by its key; one stands in for the synthesised voices.
    audio::SoundManager& sound = *audio::SoundManager::Instance;
    // Copying a clip that is already loaded gives the voice real sound data; the new resource path
    // is the name the speaker will record it under, which heard() looks for later.
    auto voice = std::make_shared<platform::AudioClip>(*sound.coinJingle);
    voice->setResourcePath("Sound/EngDiary/diary_01");
    sound.listDiarySoundEng = {voice};
    winLevel();
    // Before the claim the popup shows the reward and the old purse side by side: 100 to come, 0
    // owned.
    EXPECT_EQ(shown(win().rewardAmountLabel), "100");
    EXPECT_EQ(shown(win().coinText), "0");
    EXPECT_TRUE(winPanel("X3Button").activeInHierarchy());

    tap(winPanel("ClaimButton"));
    tap(winPanel("ClaimButton"));  // a second tap on a hidden button pays nothing more
    EXPECT_FALSE(winPanel("ClaimButton").activeInHierarchy());
    EXPECT_FALSE(winPanel("X3Button").activeInHierarchy());
    // Long enough for the counter to run from 0 to 100, yet short of the popup's four seconds, so
    // both can be checked in one stop.
    runSeconds(2.5);
    EXPECT_EQ(shown(win().coinText), "100");
    EXPECT_TRUE(win().isOpen()) << "the popup stays four seconds";
    waitForTheDiary();

    ui::DiaryBox& left = diaryBox(0);
    ui::DiaryBox& right = diaryBox(1);
    EXPECT_TRUE(heard("Sound/EngDiary/diary_01"));
    EXPECT_EQ(shown(left.txtLevel), "1");
    // rfind with start position 0 can match at the very beginning or not at all, so a result of 0
    // means the text starts with this phrase. The entry may go on after it.
    EXPECT_EQ(shown(left.diaryTxt).rfind("Dear diary, a sunny picnic", 0), 0u) << shown(left.diaryTxt);
    EXPECT_TRUE(on(left.greenTick));
    EXPECT_FALSE(on(left.blueTick));
    runSeconds(0.2);
    EXPECT_EQ(shown(right.txtLevel), "2");
    EXPECT_TRUE(on(right.newLevelText));
    EXPECT_TRUE(on(right.blueTick));
    // Of the two pages, the one for the current level takes taps; the page of the level just won
    // does not.
    EXPECT_TRUE(right.btnBG->enabled());
    EXPECT_FALSE(left.btnBG->enabled());
    EXPECT_EQ(Module::cr_Coin(), 100);
    EXPECT_EQ(Module::currentLevel(), 2);
    EXPECT_FALSE(Module::isFirstOpen());
    EXPECT_EQ(shown(ui::UIController::Instance->coinText), "100");

    // Level 1's own start is still in the list. Without clearing it, levelStarts() below would
    // give 2 even when the double tap starts level 2 once.
    analytics.events.clear();
    tap(right.btnBG->object());
    tap(right.btnBG->object());
    ASSERT_TRUE(run().runUntil([this] { return level() && level()->bookIsOpen(); }, 600));
    EXPECT_EQ(level()->levelInfo.level, 2);
    EXPECT_EQ(levelStarts(), 1) << "the second tap is absorbed";
    EXPECT_TRUE(display().object().activeSelf());
    EXPECT_FALSE(diaryNext().activeInHierarchy());
}

// Coins near the top take a win's reward up to the most a player holds, never round to below zero.
TEST_F(Diary, ARewardPastTheMostCoinsStopsThere) {
    start(2'147'483'600);
    winLevel();
    tap(winPanel("ClaimButton"));
    runSeconds(2.5);
    EXPECT_EQ(shown(win().coinText), "2147483647");
    waitForTheDiary();
    EXPECT_EQ(Module::cr_Coin(), Module::kMaxCoins);
    EXPECT_EQ(shown(ui::UIController::Instance->coinText), "2147483647");
}

// Begins as a later run with 40 coins at level 2, so the reward of 100 gives 140. Odd levels sit
// on the left page and even ones on the right, which makes level 2 the last entry of its spread
// and forces a page turn.
TEST_F(Diary, WinningAnEvenLevelTurnsThePageToTheNextSpreadWithItsOddLevelToPlay) {
    start(40, true, 2);
    threeLevels();
    playFromTheDiary();
    winLevel();
    claimAndWaitForTheDiary();
    EXPECT_EQ(shown(diaryBox(1).txtLevel), "2");
    EXPECT_TRUE(on(diaryBox(1).greenTick));
    EXPECT_EQ(Module::cr_Coin(), 140);

    // The entry stays timeShowDiaryText seconds, then the page turns to levels 3 and 4.
    runSeconds(5);
    // Five seconds in, the old spread is still up; by seven and a half the new one has replaced
    // it. The turn has to fall between these two checks.
    EXPECT_EQ(shown(diaryBox(0).txtLevel), "1");
    runSeconds(2.5);
    ui::DiaryBox& left = diaryBox(0);
    EXPECT_EQ(shown(left.txtLevel), "3");
    EXPECT_TRUE(on(left.newLevelText));
    EXPECT_TRUE(on(left.blueTick));
    EXPECT_TRUE(shown(left.diaryTxt).empty());
    EXPECT_TRUE(left.btnBG->enabled());
    // There is no level 4: its page stays blank rather than offering level 1 again.
    EXPECT_FALSE(diaryBox(1).object().activeInHierarchy());
    runSeconds(0.1);
    EXPECT_EQ(picturesInTheBook(), 0) << "the turned spread's pictures are gone with it";
}

// Covers the three states of a box by moving the current level around one spread. With level 2
// saved, the left box is below it and the right box is at it; with level 1, the left box is at it
// and the right one above.
TEST_F(Diary, BoxesBelowAtAndAboveTheCurrentLevel) {
    start(0, true, 2);
    runSeconds(0.2);
    ui::DiaryBox& done = diaryBox(0);
    ui::DiaryBox& current = diaryBox(1);
    // Below: written at once and ticked green, not playable.
    EXPECT_EQ(shown(done.diaryTxt).rfind("Dear diary, a sunny picnic", 0), 0u);
    EXPECT_TRUE(on(done.greenTick));
    EXPECT_FALSE(on(done.newLevelText));
    EXPECT_FALSE(done.btnBG->enabled());
    // At: marked new, blue, playable, no entry yet.
    EXPECT_TRUE(on(current.newLevelText));
    EXPECT_TRUE(on(current.blueTick));
    EXPECT_TRUE(current.btnBG->enabled());
    EXPECT_TRUE(shown(current.diaryTxt).empty());

    // Above: at level 1, level 2's box is blue and empty, and not playable.
    reopen();
    // With an argument currentLevel() sets the level. The boxes were already filled for level 2,
    // so ShowDiaryStory() has to run again to draw them for level 1.
    Module::currentLevel(1);
    ui::UIController::Instance->ShowDiaryStory();
    runSeconds(0.2);
    EXPECT_TRUE(on(diaryBox(1).blueTick));
    EXPECT_FALSE(on(diaryBox(1).newLevelText));
    EXPECT_FALSE(diaryBox(1).btnBG->enabled());
    EXPECT_TRUE(shown(diaryBox(1).diaryTxt).empty());
    EXPECT_TRUE(diaryBox(0).btnBG->enabled());
}

// The end of the catalogue, with an odd and an even number of levels: the last level's entry
// stays on its spread, a line says new stories are coming, and "Play again" replays it, before
// and after a restart.
TEST_F(Diary, AfterTheLastLevelItsEntryStaysAndPlayAgainReplaysIt) {
    auto theEnding = [&](int count) {
        ui::DiaryBox& last = diaryBox(count % 2 == 1 ? 0 : 1);
        EXPECT_EQ(shown(last.txtLevel), std::to_string(count));
        EXPECT_FALSE(shown(last.diaryTxt).empty()) << "its entry stays";
        EXPECT_TRUE(on(last.greenTick));
        EXPECT_FALSE(on(last.newLevelText));
        EXPECT_EQ(diaryBox(1).object().activeInHierarchy(), count % 2 == 0) << "an odd end has no facing page";
        EXPECT_TRUE(on(ui::UIController::Instance->comingSoon));
        EXPECT_EQ(shown(ui::UIController::Instance->nextLabel), "Play again");
        EXPECT_TRUE(diaryNext().activeInHierarchy());
    };
    // Catalogues cut short, so that their last level is a plain one.
    for (int count : {3, 4}) {
        SCOPED_TRACE(count);
        start(0, true, count);
        core::GameManager::Instance->levelInfos().resize(std::size_t(count));
        auto playTheLast = [&] {
            tap(diaryNext());
            ASSERT_TRUE(run().runUntil([&] { return level() && level()->levelInfo.level == count; }, 600));
        };
        playTheLast();
        winLevel();
        claimAndWaitForTheDiary();
        // Longer than an even level's entry waits before the page would turn.
        runSeconds(8);
        theEnding(count);

        playTheLast();
        winLevel();
        claimAndWaitForTheDiary();
        runSeconds(8);
        theEnding(count);
        session.reset();
        std::filesystem::remove(save / "settings.json");
    }
    // Coming back after the shipped catalogue's last level.
    start(0, true, kShippedLevels);
    Module::levelsWon(kShippedLevels);
    reopen();
    runSeconds(0.5);
    theEnding(kShippedLevels);
}

// What a drawing back end does with a keepsake, without drawing: a small PNG where it is asked.
class KeepsakeGrab : public platform::FrameGrab {
public:
    void grabNextFrame(platform::Vec2 min, platform::Vec2 size, int maxWidth, std::filesystem::path file) override {
        static constexpr unsigned char kPng[] = {
            0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
            0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
            0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x64, 0x60, 0xf8, 0x5f, 0x0f, 0x00, 0x02, 0x87, 0x01, 0x80,
            0xeb, 0x47, 0xba, 0x92, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
        boxes.push_back({min, size});
        widths.push_back(maxWidth);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(kPng), sizeof kPng);
    }
    std::vector<platform::ScreenBox> boxes;
    std::vector<int> widths;
};

TEST_F(Diary, EachWonStorysPictureIsKeptAndShownOnItsPageAfterARestart) {
    KeepsakeGrab grab;
    platform::FrameGrab::setCurrent(&grab);
    start();
    // Dressed and carried into the story, which is cut short: the finished picture flies to the diary.
    level()->storyController->storySteps.clear();
    ASSERT_TRUE(dressAndGoOn());
    ASSERT_TRUE(run().runUntil([this] { return win().isOpen(); }, 60 * 30));
    claimAndWaitForTheDiary();
    runSeconds(ui::UIController::kKeepsakeAfter + 0.5);
    ASSERT_EQ(grab.boxes.size(), 1u) << "the picture is kept once it has landed";
    EXPECT_TRUE(grab.boxes[0].inside({1080, 1920}));
    EXPECT_GT(grab.boxes[0].size.x, 100);
    EXPECT_EQ(grab.widths[0], ui::UIController::kKeepsakeWidth);
    EXPECT_TRUE(std::filesystem::exists(ui::UIController::keepsakeFile(1)));

    reopen();
    runSeconds(0.5);
    const platform::Json dump = seen();
    int kept = 0;
    for (const platform::Json& image : seenWith(dump, "Image"))
        kept += image["name"] == "Keepsake" && image.value("image", "") == "captured";
    EXPECT_EQ(kept, 1) << "level 1's page shows its story, level 2's is not won yet";
    platform::FrameGrab::setCurrent(nullptr);
}

// A picture of one colour where a level's keepsake is kept, as the frame grab writes it.
void keepPicture(const std::filesystem::path& file, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 36, 36, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(picture, nullptr);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, r, g, b, 255));
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    EXPECT_TRUE(backend_sdl::writePngFile(picture, file, error)) << error;
    SDL_FreeSurface(picture);
}

TEST_F(Diary, ALevelWonAgainShowsItsNewPictureWhenPagedBackTo) {
    start(0, true, 3);
    runSeconds(0.5);
    // One renderer for the whole run, as a window has: what it has drawn once, it keeps.
    backend_sdl::SdlLibraries sdl(false);
    backend_sdl::OffscreenTarget target({1080, 1920});
    backend_sdl::SdlRenderDevice device(target.renderer(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    platform::Renderer renderer(engine(), device, &session->resources);
    testing_support::TempFolder scratch;
    // The colour drawn in the middle of level 1's keepsake.
    auto keepsakeColour = [&] {
        renderer.render({1, 1, 1, 1});
        const platform::Image* kept = ui::UIController::Instance->keepsakes[0].get();
        const auto own = platform::ownScreenBoxes(engine());
        EXPECT_TRUE(kept && kept->object().activeInHierarchy() && own.count(&kept->object())) << "level 1's page shows it";
        if (!kept || !own.count(&kept->object())) return std::array<int, 3>{};
        const platform::ScreenBox box = own.at(&kept->object());
        EXPECT_TRUE(target.savePng(scratch / "frame.png"));
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(backend_sdl::readPngRgba(scratch / "frame.png", w, h, rgba));
        const std::size_t at = (std::size_t(box.min.y + box.size.y / 2) * std::size_t(w) + std::size_t(box.min.x + box.size.x / 2)) * 4;
        return std::array<int, 3>{rgba[at], rgba[at + 1], rgba[at + 2]};
    };
    ui::UIController& root = *ui::UIController::Instance;
    const std::filesystem::path file = ui::UIController::keepsakeFile(1);
    keepPicture(file, 220, 30, 30);
    tap(root.pageBackBtn->object());
    runSeconds(0.5);
    EXPECT_EQ(keepsakeColour(), (std::array<int, 3>{220, 30, 30}));

    // Level 1 played again and won: its picture is written anew while the diary is at level 3.
    tap(root.pageOnBtn->object());
    runSeconds(0.5);
    const auto firstWritten = std::filesystem::last_write_time(file);
    keepPicture(file, 30, 60, 220);
    // A later write has a later time, however coarse the file system's clock.
    std::filesystem::last_write_time(file, firstWritten + std::chrono::seconds(2));
    tap(root.pageBackBtn->object());
    runSeconds(0.5);
    EXPECT_EQ(keepsakeColour(), (std::array<int, 3>{30, 60, 220})) << "the new picture, not the one drawn before";
}

// A written entry keeps off its note's sides, by the same margin on the left as on the right.
TEST_F(Diary, AnEntrysLinesKeepTheSameMarginOnBothSidesOfItsNote) {
    start(0, true, 3);
    runSeconds(0.5);
    tap(ui::UIController::Instance->pageBackBtn->object());
    runSeconds(0.5);
    const auto own = platform::ownScreenBoxes(engine());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "level 1's page" : "level 2's page");
        const platform::Text* entry = diaryBox(i).diaryTxt.get();
        ASSERT_FALSE(entry->text.empty());
        ASSERT_TRUE(own.count(&entry->object()) && own.count(entry->object().parent()));
        const platform::ScreenBox lines = own.at(&entry->object()), note = own.at(entry->object().parent());
        const float left = lines.min.x - note.min.x, right = note.max().x - lines.max().x;
        EXPECT_NEAR(left, right, 1.0f);
        EXPECT_GE(left, note.size.x * 0.025f) << "the lines stand clear of the note's edge";
    }
}

TEST_F(Diary, APlayerPagesBackThroughEverySpreadWonSoFarAndOnAgain) {
    start(0, true, 5);
    runSeconds(0.5);
    ui::UIController& root = *ui::UIController::Instance;
    EXPECT_EQ(shown(diaryBox(0).txtLevel), "5");
    EXPECT_FALSE(root.pageOnBtn->object().activeInHierarchy()) << "no spread after the current one";
    for (const char* left : {"3", "1"}) {
        ASSERT_TRUE(root.pageBackBtn->object().activeInHierarchy());
        tap(root.pageBackBtn->object());
        runSeconds(0.5);
        EXPECT_EQ(shown(diaryBox(0).txtLevel), left);
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(on(diaryBox(i).greenTick)) << left;
            EXPECT_FALSE(shown(diaryBox(i).diaryTxt).empty()) << left << ": the entries are written";
        }
    }
    EXPECT_FALSE(root.pageBackBtn->object().activeInHierarchy()) << "the first spread";
    tap(root.pageOnBtn->object());
    tap(root.pageOnBtn->object());
    runSeconds(0.5);
    EXPECT_EQ(shown(diaryBox(0).txtLevel), "5");
    EXPECT_TRUE(on(diaryBox(0).newLevelText));
    EXPECT_FALSE(root.pageOnBtn->object().activeInHierarchy());
    playFromTheDiary();
    EXPECT_EQ(level()->levelInfo.level, 5);
}

TEST_F(Diary, NextTappedBeforeAnEvenLevelsPageTurnsLeavesTheNewLevelAlone) {
    start(0, true, 2);
    playFromTheDiary();
    winLevel();
    claimAndWaitForTheDiary();
    // The entry is written; the page would turn some seconds later.
    playFromTheDiary();
    EXPECT_EQ(level()->levelInfo.level, 3);
    runSeconds(10);
    EXPECT_FALSE(diaryNext().activeInHierarchy()) << "the diary's next button over the level";
    EXPECT_FALSE(ui::UIController::Instance->settingbtn->object().activeInHierarchy());
    EXPECT_FALSE(ui::UIController::Instance->coinBox->activeInHierarchy());
    EXPECT_TRUE(level()->bookIsOpen());
}

// A browser still fetching a level's files: the next button waits, saying so, and plays the level
// once they are in.
TEST_F(Diary, ALevelWhoseFilesAreNotInYetWaitsSayingSoAndStartsOnceTheyArrive) {
    struct Files : platform::Referent, core::LevelFiles {
        bool in = false;
        bool arrived(int level) const override { return in || level != 2; }
    } files;
    core::LevelFiles::port.bind(files);
    start(0, true, 2);
    tap(diaryNext());
    tap(diaryNext());
    runSeconds(5);
    EXPECT_EQ(level(), nullptr);
    EXPECT_EQ(ui::Toast::Instance->showing(), "Loading...");
    EXPECT_EQ(levelStarts(), 0);

    files.in = true;
    ASSERT_TRUE(run().runUntil([this] { return level() && level()->bookIsOpen(); }, 600));
    EXPECT_EQ(level()->levelInfo.level, 2);
    EXPECT_EQ(levelStarts(), 1) << "the second tap is absorbed";
    EXPECT_FALSE(diaryNext().activeInHierarchy());
}

TEST_F(Diary, TheRewardedAdNotReadyLeavesThePopupAsItWas) {
    start();
    winLevel();
    tap(winPanel("X3Button"));
    // Five seconds is more than the four the popup stays after a claim. Had the tap counted as
    // one, the popup would be closed by now and the coins paid.
    runSeconds(5);
    EXPECT_TRUE(win().isOpen());
    EXPECT_TRUE(winPanel("X3Button").activeInHierarchy());
    EXPECT_TRUE(winPanel("ClaimButton").activeInHierarchy());
    EXPECT_EQ(shown(win().rewardAmountLabel), "100");
    EXPECT_EQ(Module::cr_Coin(), 0);
}

// The reward is saved with the level's advance when it is claimed: a game killed before the
// diary opens keeps the coins and does not offer the same level, and its reward, again.
TEST_F(Diary, AKillBetweenTheClaimAndTheDiaryKeepsTheCoinsAndTheLevelsAdvance) {
    // The game runs in a child process so that it can really be killed. Forking comes before
    // start(), so the parent holds no session of its own, and what it learns comes from the
    // child's exit status and the save left behind.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The 20 starting coins tell kept from replaced: with the reward of 100 the purse must
        // read 120 after the restart.
        start(20);
        winLevel();
        tap(winPanel("ClaimButton"));
        // Half a second after the claim the popup is still up and the diary has not opened.
        // SIGKILL cannot be caught, so no destructor or orderly shutdown gets a chance to save
        // anything afterwards.
        runSeconds(0.5);
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // True when a signal ended the child. A child that left through an ordinary exit fails here,
    // before its save is judged.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";

    reopen();
    runSeconds(0.3);
    EXPECT_EQ(Module::cr_Coin(), 120);
    EXPECT_EQ(Module::currentLevel(), 2);
    EXPECT_FALSE(Module::isFirstOpen());
    EXPECT_EQ(level(), nullptr) << "a first run's level would start again";
    EXPECT_TRUE(diaryNext().activeInHierarchy());
    EXPECT_EQ(shown(diaryBox(1).txtLevel), "2");
    EXPECT_TRUE(diaryBox(1).btnBG->enabled());
}

// Where the save is copied on to the device's storage after the write (a browser), the coins
// show once the copy has landed, and a storage that never answers holds them back only so long.
class DiaryOverSlowStorage : public Diary {
protected:
    void claimWhileCopying() {
        start();
        session->settings.copying = [this] { return copying; };
        winLevel();
        tap(winPanel("ClaimButton"));
        runSeconds(2.5);
        EXPECT_EQ(shown(win().coinText), "0") << "the copy has not landed";
        EXPECT_EQ(Module::cr_Coin(), 100) << "the claim is written at once";
    }
    bool copying = true;
};

TEST_F(DiaryOverSlowStorage, TheCoinsShowWhenTheCopyLands) {
    claimWhileCopying();
    copying = false;
    runSeconds(1.2);
    EXPECT_EQ(shown(win().coinText), "100");
}

TEST_F(DiaryOverSlowStorage, AStorageThatNeverAnswersHoldsTheCoinsBackOnlySoLong) {
    claimWhileCopying();
    runSeconds(ui::WinPopUp::kStoredWaitSeconds);
    EXPECT_EQ(shown(win().coinText), "100");
}

TEST_F(Diary, AWideScreenShrinksTheDiaryScreen) {
    reopen({1080, 1920});
    EXPECT_FLOAT_EQ(find("HUD/UIRoot/Screen")->localScale().x, 1.0f);
    reopen({1920, 1080});
    runSeconds(0.1);
    EXPECT_FLOAT_EQ(find("HUD/UIRoot/Screen")->localScale().x, 0.9f);
}

// At every shape the layout adapts to, the book sits low in the room as the dressing's does, its
// buttons and the ending's line on the floor below it, nothing over anything else, all on screen.
TEST_F(Diary, TheDiaryUsesTheScreenAtEveryShape) {
    start(0, true, kShippedLevels);
    Module::levelsWon(kShippedLevels);
    for (platform::Vec2 shape : {platform::Vec2{1080, 1920}, {1080, 2400}, {1170, 2532}, {1536, 2048}, {1440, 1080}}) {
        SCOPED_TRACE(std::to_string(int(shape.x)) + "x" + std::to_string(int(shape.y)));
        reopen(shape);
        runSeconds(0.5);
        const auto own = platform::ownScreenBoxes(engine());
        ui::UIController& root = *ui::UIController::Instance;
        platform::ScreenBox book, next, line, back;
        ASSERT_TRUE(platform::drawnBox(root.skediaryBook->object(), own, book));
        ASSERT_TRUE(platform::drawnBox(diaryNext(), own, next));
        ASSERT_TRUE(platform::drawnBox(*root.comingSoon, own, line));
        ASSERT_TRUE(platform::drawnBox(root.pageBackBtn->object(), own, back));
        for (const platform::ScreenBox* box : {&book, &next, &line, &back}) EXPECT_TRUE(box->inside(shape));
        EXPECT_GT(book.min.y + book.size.y / 2, shape.y / 2) << "the book's middle lies below the screen's";
        EXPECT_FALSE(next.overlaps(book));
        EXPECT_FALSE(next.overlaps(line)) << "the line's top and bottom " << line.min.y << ", " << line.max().y
                                          << "; the next button's top " << next.min.y;
        EXPECT_FALSE(line.overlaps(book));
        EXPECT_FALSE(back.overlaps(book));
        EXPECT_FALSE(back.overlaps(next));
    }
}

TEST_F(Diary, WithoutNetworkTheConnectivityPopupOpensOnceAndRetryClosesItOnlyOnline) {
    // The network is cut before the game starts, so its first connectivity check already fails.
    // The popup is still closed after 0.4 s and open by 1.9 s.
    device.setOffline(true);
    start(0, true);
    ui::InternetPopUp& popup = *ui::UIController::Instance->internetPopUp;
    runSeconds(0.4);
    EXPECT_FALSE(on(popup.container));
    runSeconds(1.5);
    ASSERT_TRUE(on(popup.container));
    EXPECT_FLOAT_EQ(popup.container->localScale().x, 1.0f);
    platform::Object& retry = popup.btnRetry->object();
    tap(retry);
    // Six more seconds leave room for further checks while the popup is open. A second opening
    // would show as a scale other than 1 if it were under way at this moment.
    runSeconds(6);
    EXPECT_TRUE(on(popup.container)) << "a retry without network leaves it open";
    EXPECT_FLOAT_EQ(popup.container->localScale().x, 1.0f) << "later checks do not open it again";

    device.setOffline(false);
    tap(retry);
    EXPECT_FALSE(on(popup.container));
    EXPECT_FALSE(popup.isOpenPopup);
    // The same next button that starts a level serves as the probe: a level appears, so the closed
    // popup no longer holds back touches.
    tap(diaryNext());
    runSeconds(0.2);
    EXPECT_NE(level(), nullptr) << "the diary plays on under a closed popup";
}

TEST_F(Diary, SettingsSwitchesTakeEffectAtOnceAndSurviveARestart) {
    start(0, true);
    runSeconds(0.2);
    ui::SettingPopUp& settings = *ui::UIController::Instance->settingPopUp;
    const std::string card = "HUD/UIRoot/Screen/SettingPopUp/Panel/Card/";
    tap(ui::UIController::Instance->settingbtn->object());
    ASSERT_TRUE(settings.isOpen());
    EXPECT_TRUE(settings.imgMusic->sprite == settings.sprMusicOn);

    // Installed after the popup has opened, so the pulses recorded come from the switches alone.
    platform::RecordingHaptics haptics;
    platform::Haptics::setCurrent(&haptics);
    audio::SoundManager& sound = *audio::SoundManager::Instance;
    ASSERT_TRUE(sound.backGroundSound->isPlaying());
    // Any value other than 0.7 would do. It makes the 0.7 found later proof that the switches
    // wrote the volume.
    sound.volSound = 0.2f;

    tap(*find(card + "MusicSwitch"));
    tap(*find(card + "SoundSwitch"));
    tap(*find(card + "HapticsSwitch"));
    EXPECT_TRUE(haptics.records().empty()) << "turning haptics off gives no pulse";
    tap(*find(card + "HapticsSwitch"));
    EXPECT_EQ(haptics.records().size(), 1u) << "turning them on gives one pop";
    // Leaves haptics off again, the state that the checks below and after the restart expect.
    tap(*find(card + "HapticsSwitch"));
    // The recorder is a local of this test, so it is taken out of use before it goes out of scope.
    platform::Haptics::setCurrent(nullptr);
    EXPECT_FLOAT_EQ(sound.volSound, 0.7f);
    runSeconds(2.5);
    EXPECT_FALSE(sound.backGroundSound->isPlaying()) << "the music fades out and stops";
    EXPECT_FALSE(Module::musicFx());
    EXPECT_FALSE(Module::soundFx());
    EXPECT_FALSE(audio::VibrationController::CanVibrate());
    EXPECT_TRUE(settings.imgMusic->sprite == settings.sprMusicOff);
    EXPECT_TRUE(settings.imgAudio->sprite == settings.sprAudioOff);
    EXPECT_TRUE(settings.imgHaptic->sprite == settings.sprHapticOff);

    tap(*find(card + "Policy"));
    tap(*find(card + "Terms"));
    // Asserted, not just expected, because the next two lines index both entries.
    ASSERT_EQ(device.openedUrls().size(), 2u);
    EXPECT_EQ(device.openedUrls()[0].rfind("https://", 0), 0u);
    EXPECT_EQ(device.openedUrls()[0], device.openedUrls()[1]);

    // Closing lets the diary's next button react again.
    tap(*find(card + "Close"));
    EXPECT_FALSE(settings.isOpen());
    tap(diaryNext());
    runSeconds(0.2);
    EXPECT_NE(level(), nullptr);

    // The restart ends the old session, and with it the objects that settings and sound refer to.
    // From here on the popup is fetched anew as again.
    reopen();
    runSeconds(0.2);
    tap(ui::UIController::Instance->settingbtn->object());
    ui::SettingPopUp& again = *ui::UIController::Instance->settingPopUp;
    EXPECT_TRUE(again.imgMusic->sprite == again.sprMusicOff);
    EXPECT_TRUE(again.imgAudio->sprite == again.sprAudioOff);
    EXPECT_TRUE(again.imgHaptic->sprite == again.sprHapticOff);
}

}  // namespace
