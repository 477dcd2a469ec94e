// The play screen on phones, tablets and windows of every shape: what the player needs stays on the
// screen and clear of the book's items, with the bottom centre kept for the ad banner. Boxes come
// from the scene's placements (what each part draws), not from pixels; with DRESSUP_LAYOUT_SHOTS set
// to a folder, each size's first frame is also written there as PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/debug_overlay.h"
#include "app/play_session.h"
#include "backend_sdl/sdl_render_device.h"
#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "flow/book_controller.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "platform/scene/camera.h"
#include "platform/scene/events.h"
#include "platform/render/renderer.h"
#include "platform/content/state_dump.h"
#include "platform/render/screen_boxes.h"
#include "support/temp_folder.h"

using platform::ScreenBox;
using platform::Vec2;

namespace {

using Boxes = std::unordered_map<const platform::Object*, ScreenBox>;

// What the object and everything below it draws.
bool boxOf(const platform::Object* o, const Boxes& own, ScreenBox& out) {
    // A null object counts as drawing nothing, so a part whose lookup gave null fails the caller's
    // assert.
    return o && platform::drawnBox(*o, own, out);
}

// Prints left, top, width and height for failure messages. Fractions are cut off, so two boxes
// that overlap by less than a pixel can look as if they only touch.
std::string describe(const ScreenBox& b) {
    return "[" + std::to_string(int(b.min.x)) + ", " + std::to_string(int(b.min.y)) + ", " +
           std::to_string(int(b.size.x)) + ", " + std::to_string(int(b.size.y)) + "]";
}

// The world's band under the room kept for the banner: its middle 640 units, 150 high, on screen.
ScreenBox bannerBand(const platform::Camera& camera, Vec2 screen) {
    // The two corners span x 220 to 860, which is 640 units, and y -150 to 0, which is 150.
    const platform::Vec3 lo = camera.worldToScreen({220, -150, 0});
    const platform::Vec3 hi = camera.worldToScreen({860, 0, 0});
    // The camera counts y upwards from the bottom while a ScreenBox counts it down from the top,
    // so the band's upper edge becomes the box's minimum. On a screen 1920 high, a band from 0 to
    // 150 gets top 1920 - 150 = 1770 and height 150.
    return {{lo.x, screen.y - hi.y}, {hi.x - lo.x, hi.y - lo.y}};
}

// The parameter is the screen size in pixels, width first.
class PlayScreenLayout : public ::testing::TestWithParam<Vec2> {};

TEST_P(PlayScreenLayout, HerFigureTheBookAndTheDisplayAreOnScreenAndClearOfTheItems) {
    const Vec2 screen = GetParam();
    testing_support::TempFolder save;
    app::PlaySession game(DRESSUP_CONTENT_DIR, DRESSUP_COOKED_DIR, save / "settings.json", screen);
    ASSERT_TRUE(game.scenes.loadScene("MainGame"));
    ASSERT_TRUE(game.run.runUntil(
        [] {
            flow::GameController* g = flow::GameController::Instance.get();
            return g && g->currentLevel && g->currentLevel->bookIsOpen();
        },
        60 * 5));
    game.run.runFrames(40);  // the pages finish opening

    if (const char* shots = std::getenv("DRESSUP_LAYOUT_SHOTS")) {
        backend_sdl::SdlLibraries sdl(false);
        backend_sdl::OffscreenTarget target(screen);
        ASSERT_TRUE(target.renderer());
        backend_sdl::SdlRenderDevice device(target.renderer(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        platform::Renderer renderer(game.engine, device, &game.resources);
        renderer.render({0.99f, 0.95f, 0.96f, 1});
        target.savePng(std::string(shots) + "/" + std::to_string(int(screen.x)) + "x" +
                       std::to_string(int(screen.y)) + ".png");
    }

    flow::LevelController* level = flow::GameController::Instance->currentLevel.get();
    const Boxes own = platform::ownScreenBoxes(game.engine);
    const platform::Object* hud = game.engine.activeScene().find("HUD/UIRoot/GamePlay");
    ASSERT_NE(hud, nullptr);
    struct Part {
        const char* name;
        const platform::Object* object;
    };
    std::vector<platform::Object*> books;
    std::vector<flow::BookController*> bookControllers;
    level->object().getComponentsInChildren(bookControllers);
    ASSERT_EQ(bookControllers.size(), 1u);
    const Part parts[] = {
        {"her figure", &level->characterController->object()},
        {"the book", &bookControllers[0]->object()},
        {"the reminder", hud->find("Remind/Text")},
        {"the coins", hud->find("Coins")},
        {"the next button", hud->find("NextButton")},
    };
    std::vector<ScreenBox> items;
    std::vector<dressing::ClothSlot*> cloths;
    level->object().getComponentsInChildren(cloths);
    for (dressing::ClothSlot* item : cloths) {
        ScreenBox b;
        if (boxOf(item->slotDrop ? &item->slotDrop->object() : &item->object(), own, b)) items.push_back(b);
    }
    EXPECT_GE(items.size(), 12u) << "two open pages of items";

    const ScreenBox banner = bannerBand(*game.engine.mainCamera(), screen);
    EXPECT_TRUE(banner.inside(screen)) << "the banner's band is on screen: " << describe(banner);
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        ScreenBox box;
        ASSERT_TRUE(boxOf(part.object, own, box)) << "it draws";
        EXPECT_TRUE(box.inside(screen)) << describe(box) << " on a " << describe({{0, 0}, screen}) << " screen";
        EXPECT_FALSE(box.overlaps(banner)) << describe(box) << " covers the banner's band " << describe(banner);
        if (part.object == parts[1].object) continue;  // the book holds the items
        for (const ScreenBox& item : items)
            EXPECT_FALSE(box.overlaps(item)) << describe(box) << " covers an item at " << describe(item);
    }
    ScreenBox next, reminder, figure;
    ASSERT_TRUE(boxOf(parts[4].object, own, next));
    ASSERT_TRUE(boxOf(parts[2].object, own, reminder));
    ASSERT_TRUE(boxOf(parts[0].object, own, figure));
    EXPECT_FALSE(next.overlaps(reminder));
    EXPECT_FALSE(figure.overlaps(reminder)) << "the reminder band hides her face";

    // The reminder's lines keep to the ribbon's writing area, clear of its tails and stitching:
    // x 60..1020, y 22..126 of its 1080 x 170 art, drawn at the band's size. (The validator holds
    // every reminder's lines inside the label, in every language and at the larger text size.)
    const platform::Object* band = hud->find("Remind");
    ASSERT_TRUE(own.count(band) && own.count(parts[2].object)) << "the band and its line draw";
    const ScreenBox ribbon = own.at(band), line = own.at(parts[2].object);
    const Vec2 k{ribbon.size.x / 1080, ribbon.size.y / 170};
    const ScreenBox writing{ribbon.min + Vec2{60, 22} * k, Vec2{960, 104} * k};
    EXPECT_GE(line.min.x, writing.min.x - 0.5f) << describe(line) << " in the ribbon " << describe(ribbon);
    EXPECT_LE(line.max().x, writing.max().x + 0.5f) << describe(line) << " in the ribbon " << describe(ribbon);
    EXPECT_GE(line.min.y, writing.min.y - 0.5f) << describe(line) << " in the ribbon " << describe(ribbon);
    EXPECT_LE(line.max().y, writing.max().y + 0.5f) << describe(line) << " in the ribbon " << describe(ribbon);
}

// Gives each case a name such as 1080x2340. GoogleTest accepts only letters, digits and
// underscores here, and the names must be unique, so no size may be listed twice.
std::string sizeName(const ::testing::TestParamInfo<Vec2>& info) {
    return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
}

// Phones from 16:9 to 20:9, tablets, and resized windows (portrait, square-ish and landscape).
INSTANTIATE_TEST_SUITE_P(Screens, PlayScreenLayout,
                         ::testing::Values(Vec2{720, 1280}, Vec2{1080, 1920}, Vec2{1080, 2340}, Vec2{1080, 2400},
                                           Vec2{1242, 2688}, Vec2{1536, 2048}, Vec2{2048, 2732},
                                           Vec2{400, 1000}, Vec2{900, 900}, Vec2{1280, 720}, Vec2{1920, 1080}),
                         sizeName);

}  // namespace

namespace {

// The F3 overlay sits over the play screen without hiding or taking the settings button.
TEST(DebugOverlay, LeavesTheSettingsButtonSeenAndTappable) {
    // An ordinary phone, a taller one and a landscape window, each with a session and a save of
    // its own.
    for (Vec2 screen : {Vec2{1080, 1920}, Vec2{1080, 2400}, Vec2{1920, 1080}}) {
        SCOPED_TRACE(describe({{0, 0}, screen}));
        testing_support::TempFolder save;
        app::PlaySession game(DRESSUP_CONTENT_DIR, DRESSUP_COOKED_DIR, save / "settings.json", screen);
        // Made before the scene is loaded; its objects live in the kept scene, so it is still
        // there once the play screen is up.
        app::DebugOverlay overlay(game.engine);
        overlay.setVisible(true);
        ASSERT_TRUE(game.scenes.loadScene("MainGame"));
        game.run.runFrames(5);
        overlay.update(1, 0.01);  // it has something to say

        const platform::Object* button = game.engine.activeScene().find("HUD/UIRoot/GamePlay/SettingButton");
        // Looked up in the kept scene, unlike the button, which belongs to the active one.
        const platform::Object* panel = game.engine.keptScene().find("Debug Overlay/Panel");
        ASSERT_NE(button, nullptr);
        ASSERT_NE(panel, nullptr);
        const Boxes own = platform::ownScreenBoxes(game.engine);
        ScreenBox buttonBox, panelBox;
        ASSERT_TRUE(boxOf(button, own, buttonBox));
        ASSERT_TRUE(boxOf(panel, own, panelBox));
        EXPECT_FALSE(panelBox.overlaps(buttonBox)) << describe(panelBox) << " over " << describe(buttonBox);
        // A tap on the overlay's panel goes through to what is under it.
        const Vec2 centre = buttonBox.min + buttonBox.size * 0.5f;
        // Hit tests count y upwards from the bottom, the boxes downwards from the top, hence the
        // flip: a centre 100 pixels below the top of a 1920 high screen is tested at 1820.
        EXPECT_EQ(game.engine.events().hitTest({centre.x, screen.y - centre.y}), button);
        const Vec2 onPanel = panelBox.min + panelBox.size * 0.5f;
        const platform::Object* under = game.engine.events().hitTest({onPanel.x, screen.y - onPanel.y});
        // The panel's parent is the root to compare with, so a hit on the panel or on anything
        // beside it in the overlay fails, while hitting nothing is fine. The path is read only
        // when the check fails, which takes a hit that is not null.
        EXPECT_TRUE(!under || !under->isChildOf(*panel->parent())) << under->path();
    }
}

}  // namespace

namespace {

// Finds the first direct child of that name, or null when the node has no children or none
// matches. It looks one level down only, so deeper nodes are reached by chaining calls. The result
// points into the dump and is good only as long as that is kept unchanged.
const platform::Json* child(const platform::Json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const platform::Json& c : node.at("children"))
        if (c.at("name") == name) return &c;
    return nullptr;
}

// The dump places what draws on the screen, parents around their children, and leaves out what
// draws nothing.
TEST(StateDump, GivesEachDrawnObjectItsScreenRectangle) {
    testing_support::TempFolder save;
    app::PlaySession game(DRESSUP_CONTENT_DIR, DRESSUP_COOKED_DIR, save / "settings.json", {1080, 2400});
    ASSERT_TRUE(game.scenes.loadScene("MainGame"));
    game.run.runFrames(5);
    const platform::Json dump = platform::dumpState(game.engine, game.settings, "MainGame");
    const platform::Json* hud = nullptr;
    for (const platform::Json& root : dump["tree"]["active"])
        if (root["name"] == "HUD") hud = &root;
    ASSERT_NE(hud, nullptr);
    const platform::Json* display = child(*child(*hud, "UIRoot"), "GamePlay");
    ASSERT_NE(display, nullptr);
    const platform::Json* coins = child(*display, "Coins");
    const platform::Json* count = child(*coins, "Count");
    ASSERT_TRUE(coins->contains("rect") && count->contains("rect"));
    // A rectangle is left, top, width and height, so element 0 plus element 2 is the right edge: a
    // left of 800 and a width of 250 end at 1050, inside the 1080 wide screen.
    const platform::Json& c = (*coins)["rect"];
    const platform::Json& t = (*count)["rect"];
    EXPECT_GT(c[2].get<int>(), 0);
    EXPECT_LE(c[0].get<int>() + c[2].get<int>(), 1080) << "the coins end inside the screen";
    // With the check after it, this holds the count between the left and right edges of the coins;
    // the vertical extent is not compared.
    EXPECT_LE(c[0].get<int>(), t[0].get<int>());
    EXPECT_GE(c[0].get<int>() + c[2].get<int>(), t[0].get<int>() + t[2].get<int>()) << "the pill holds its count";
    EXPECT_FALSE(child(*display, "DragHint")->contains("rect")) << "hidden";
    for (const platform::Json& root : dump["tree"]["active"])
        if (root["name"] == "Input") {
            EXPECT_FALSE(root.contains("rect")) << "draws nothing";
        }
}

}  // namespace
