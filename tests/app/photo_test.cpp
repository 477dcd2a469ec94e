/*
 * Plays the shipped game up to the point where the camera appears, takes photos through its
 * buttons and reads the PNG files back from a temporary folder. The fixture starts the session,
 * installs a desktop album that writes to that folder, and dresses her; each test then taps a
 * camera and waits on its counts of saved and failed photos. Pictures are compared with frames
 * drawn offscreen. The last tests call the album's folder and file name functions directly,
 * without a game.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "backend_sdl/photo_album.h"
#include "backend_sdl/png_file.h"
#include "backend_sdl/sdl_render_device.h"
#include "platform/render/renderer.h"
#include "platform/util/atomic_file.h"
#include "support/play_fixture.h"
#include "ui/photo_camera.h"
#include "ui/toast.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// Four bytes a pixel, rows packed without padding: channel c of (x, y) is at (y * width + x) * 4 +
// c.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// EXPECT, because ASSERT cannot be used in a function that returns a value. After a failed read
// the caller still gets a Pixels, so tests check the size before using the bytes.
Pixels readPng(const fs::path& file) {
    Pixels p;
    EXPECT_TRUE(backend_sdl::readPngRgba(file, p.width, p.height, p.rgba)) << file;
    return p;
}

// The mean difference of two pictures' channels over a box, 0 (the same) to 1.
double difference(const Pixels& a, const Pixels& b, int x0, int y0, int x1, int y1) {
    // Alpha is left out, and x1 and y1 are exclusive. Both pictures are indexed with a's width, so
    // they must be the same size and hold the whole box. One pixel differing by 255 in one channel
    // gives 1/3.
    double sum = 0;
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c, ++n) {
                const std::size_t i = (std::size_t(y) * std::size_t(a.width) + std::size_t(x)) * 4 + std::size_t(c);
                sum += std::abs(int(a.rgba[i]) - int(b.rgba[i])) / 255.0;
            }
    // An empty box counts as entirely different, so it cannot pass for a match.
    return n ? sum / double(n) : 1;
}

// With the error code, a folder that does not exist gives an empty list instead of an exception.
// Directory order is unspecified, hence the sort.
std::vector<fs::path> photosIn(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// The shipped game with the desktop's album keeping photos in a folder of the test's.
class PhotoTest : public testing_support::PlayTest {
protected:
    // start() comes first, since the album is built on the running engine and the session's
    // resources. The camera shows only once the next button works, so she is dressed here too.
    void startWithAlbum(const fs::path& folder) {
        start();
        album = std::make_unique<backend_sdl::DesktopPhotoAlbum>(engine(), &session->resources, kFont, folder);
        platform::PhotoAlbum::setCurrent(album.get());
        ASSERT_TRUE(dressUntilTheNextButtonWorks());
        runSeconds(0.1);
    }
    // Runs before the members are destroyed, so the global album pointer is cleared while the
    // album still exists.
    ~PhotoTest() override { platform::PhotoAlbum::setCurrent(nullptr); }

    ui::PhotoCamera& camera() { return *find("HUD/UIRoot/Camera")->getComponent<ui::PhotoCamera>(); }
    platform::Object& cameraButton() { return camera().cameraBtn->object(); }
    // Taps the camera and plays on until the photo is taken and its flash has gone.
    void takePhoto() {
        // Saved and failed are added together, so the wait ends either way and a failing photo
        // does not run into the limit.
        const int before = camera().photosSaved() + camera().photosFailed();
        tap(cameraButton());
        ASSERT_TRUE(run().runUntil([&] { return camera().photosSaved() + camera().photosFailed() > before; }, 60));
        runSeconds(0.4);
    }
    // What the screen shows now, drawn offscreen as the headless runs draw it.
    Pixels frame() {
        // The size matches the photo's 1080 by 1920, so the two can be compared pixel by pixel.
        // The frame goes through a PNG as the photo does, and into scratch, where it is not
        // counted among the photos.
        backend_sdl::OffscreenTarget target({1080, 1920});
        backend_sdl::SdlRenderDevice device(target.renderer(), kFont);
        platform::Renderer renderer(engine(), device, &session->resources);
        renderer.render({0.99f, 0.95f, 0.96f, 1});
        const fs::path file = scratch / "frame.png";
        EXPECT_TRUE(target.savePng(file));
        return readPng(file);
    }

    static constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Members are destroyed in reverse order: the album goes before SDL, and both go before the
    // base class's session that the album refers to.
    backend_sdl::SdlLibraries sdl{false};
    TempFolder pictures, scratch;
    std::unique_ptr<backend_sdl::DesktopPhotoAlbum> album;
};

TEST_F(PhotoTest, TheCameraTakesHerPortraitAtTheScreensSizeAndNeverOverwritesOne) {
    const fs::path folder = pictures.path() / "Dress-Up Stories";
    startWithAlbum(folder);
    ASSERT_TRUE(cameraButton().activeInHierarchy()) << "the camera shows once the next button works";
    takePhoto();
    const std::vector<fs::path> first = photosIn(folder);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(ui::Toast::Instance->showing(), "Photo saved in " + folder.string());

    const Pixels photo = readPng(first[0]);
    ASSERT_EQ(photo.width, 1080);
    ASSERT_EQ(photo.height, 1920);
    // Her head and shoulders, clear of the interface and the book: the photo shows what the screen
    // shows there, and not the room she stands in.
    const Pixels shown = frame();
    // The same frame without her is the counter-check: a photo of the empty room has to fail.
    heroine().object().setActive(false);
    const Pixels withoutHer = frame();
    heroine().object().setActive(true);
    // The limits are mean differences per channel: 0.02 is about 5 steps of 255, 0.04 about 10.
    // The photo must be within the first of the screen and beyond the second from the empty room.
    EXPECT_LT(difference(photo, shown, 330, 380, 750, 900), 0.02);
    EXPECT_GT(difference(photo, withoutHer, 330, 380, 750, 900), 0.04);
    // The interface stepped aside for the photo and came back.
    EXPECT_TRUE(display().winBtn->object().activeInHierarchy());
    EXPECT_TRUE(display().winBtn->enabled()) << "a photo leaves the outfit as it was";

    // The first file's bytes are kept, so an overwrite would show even if the folder still held
    // two files.
    std::string before;
    ASSERT_EQ(platform::readStoredFile(first[0], before), 0);
    takePhoto();
    const std::vector<fs::path> both = photosIn(folder);
    ASSERT_EQ(both.size(), 2u);
    std::string after;
    ASSERT_EQ(platform::readStoredFile(first[0], after), 0);
    EXPECT_EQ(before, after) << "the first photo is as it was";
}

TEST_F(PhotoTest, APhotoThatCannotBeKeptSaysSoAndThePlayGoesOn) {
    // A file where the folder should be: no folder can be made there (root writes anywhere, so a
    // folder without write permission would not stop it).
    const fs::path blocked = pictures.path() / "Pictures";
    std::ofstream(blocked) << "not a folder";
    startWithAlbum(blocked / "Dress-Up Stories");
    takePhoto();
    EXPECT_EQ(camera().photosFailed(), 1);
    // Only the beginning is compared; the reason after the colon may differ between systems.
    EXPECT_TRUE(ui::Toast::Instance->showing().starts_with("The photo could not be saved: "))
        << ui::Toast::Instance->showing();
    EXPECT_TRUE(display().winBtn->enabled());
    tap(display().winBtn->object());
    EXPECT_TRUE(run().runUntil([this] { return level()->storyStepIndex >= 0; }, 60 * 10)) << "the story begins";
}

TEST_F(PhotoTest, TheDiaryOffersAPhotoOfTheSpreadOnceALevelIsWon) {
    const fs::path folder = pictures.path() / "Dress-Up Stories";
    startWithAlbum(folder);
    // Found by name beside the diary button, and the same object is checked before and after the
    // win.
    platform::Object& diaryCamera = *camera().diaryBtn->object().parent()->find("DiaryCamera");
    EXPECT_FALSE(diaryCamera.activeInHierarchy()) << "not while she dresses";
    tap(display().winBtn->object());
    ASSERT_TRUE(run().runUntil([this] { return level()->storyStepIndex >= 0; }, 60 * 10));
    winLevel();
    claimAndWaitForTheDiary();
    runSeconds(0.1);
    ASSERT_TRUE(diaryCamera.activeInHierarchy()) << "the spread holds the won level's picture";
    tap(diaryCamera);
    // takePhoto() taps the dressing camera's button, so the diary's photo is waited for here by
    // its count.
    ASSERT_TRUE(run().runUntil([&] { return camera().photosSaved() == 1; }, 60));
    ASSERT_EQ(photosIn(folder).size(), 1u);
    const Pixels photo = readPng(photosIn(folder)[0]);
    EXPECT_EQ(photo.width, 1080);
    runSeconds(0.4);
    EXPECT_TRUE(diaryNext().activeInHierarchy()) << "the diary's buttons are back";
}

// Where the desktop keeps photos, by what the user's folders file says.
TEST(PhotoFolder, FollowsTheUsersPicturesFolder) {
    struct Case {
        const char* name;
        const char* userDirs;  // nullptr: no file
        const char* expected;  // under $HOME
    };
    // The last case shows that a path which is neither absolute nor under $HOME is passed over for
    // the default Pictures folder.
    const Case cases[] = {
        {"no folders file", nullptr, "Pictures/Dress-Up Stories"},
        {"$HOME expanded", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Bilder/Dress-Up Stories"},
        {"among other folders", "# made by xdg-user-dirs\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Foto\"\n",
         "Foto/Dress-Up Stories"},
        {"a relative entry", "XDG_PICTURES_DIR=\"Pics\"\n", "Pictures/Dress-Up Stories"},
    };
    TempFolder home;
    // Copied into strings, because setenv may invalidate what getenv returned. oldConfig itself is
    // later only tested for null, to tell a variable that was unset from an empty one.
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string config = oldConfig ? oldConfig : "";
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
    fs::create_directories(home.path() / "config");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file; removing one that is not there is no error.
        fs::remove(home.path() / "config/user-dirs.dirs");
        if (c.userDirs) std::ofstream(home.path() / "config/user-dirs.dirs") << c.userDirs;
        EXPECT_EQ(backend_sdl::photoFolder(), home.path() / c.expected);
    }
    setenv("HOME", oldHome.c_str(), 1);
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST(PhotoFolder, ANameTakenGetsTheNextNumber) {
    TempFolder folder;
    const long long at = 1798742400;  // some second
    const fs::path first = backend_sdl::freePhotoName(folder.path(), at);
    // Creating the file is what takes the name; the same second must then give the same stem with
    // " 2" added.
    std::ofstream(first) << "x";
    const fs::path second = backend_sdl::freePhotoName(folder.path(), at);
    EXPECT_NE(first, second);
    EXPECT_EQ(second.stem().string(), first.stem().string() + " 2");
    // A minute later must sort after the first as plain text, which is how photosIn() orders the
    // files.
    EXPECT_LT(first.filename().string(), backend_sdl::freePhotoName(folder.path(), at + 60).filename().string())
        << "names sort by date";
}

}  // namespace
