// The hand in a small play scene: a camera that maps screen pixels to world units, the hand with
// its palm, pick part and animations, the region its target may lie in, one book item in a cell,
// the gameplay display's hints and the camera zoom. The settings store and haptics record what
// the hand does to them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/module.h"
#include "dressing/cloth_slot.h"
#include "makeup/hand_ctrl.h"
#include "platform/scene/camera.h"
#include "platform/device/haptics.h"
#include "platform/scene/input.h"
#include "platform/util/json.h"
#include "platform/scene/physics.h"
#include "platform/save/settings_store.h"
#include "platform/assets/skeleton_asset.h"
#include "platform/scene/skeleton_view.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"
#include "ui/camera_dynamic_zoom.h"
#include "ui/ui_game_play.h"

namespace makeup_testing {

using platform::Object;
using platform::Vec2;
using platform::Vec3;

// A book item that counts its trips home and goes back into its cell, as the real one does.
class TestItem : public platform::ComponentOf<TestItem, dressing::ClothSlot> {
public:
    int returns = 0;
    void ActionEndDrag() override {
        ++returns;
        if (Object* cell = home.get()) {
            object().setParent(cell, true);
            object().setLocalPosition({});
        }
    }
    void OnActivate() override {}  // no book here to check unlocks against
    platform::Handle<Object> home;
};

// Owns routines it is handed, as a character slot owns the hand's drop.
class Owner : public platform::ComponentOf<Owner> {};

inline std::shared_ptr<platform::SkeletonAsset> handSkeleton() {
    platform::Json json = {
        {"bones", platform::Json::array({{{"name", "root"}}})},
        {"slots", platform::Json::array()},
        {"skins", {{"default", platform::Json::object()}}},
        {"animations",
         {{"Pick", {{"duration", 0.3}}}, {"Hold", {{"duration", 1}}}, {"Drop", {{"duration", 0.3}}}}}};
    platform::ContentErrors errors;
    auto asset = platform::SkeletonAsset::fromJson(json, "Hand/Hand", errors);
    EXPECT_TRUE(errors.empty()) << errors.front().message;
    return asset;
}

class HandTest : public testing_support::EngineTest {
protected:
    static constexpr Vec2 kCellAt{300, 500};

    HandTest() {
        core::Module::Bind(&store, nullptr);
        platform::Haptics::setCurrent(&haptics);

        Object& cam = engine.createObject("Main Camera");
        cam.setPosition({540, 960, -10});
        cam.addComponent<platform::Camera>();

        Object& area = engine.createObject("Hand Boundary");
        area.setPosition({540, 960, 0});
        boundary = &area.addComponent<platform::BoxCollider>();
        boundary->size = {800, 1200};  // x 140..940, y 360..1560

        buildDisplay();
        buildZoom();

        Object& cell = engine.createObject("Cell");
        cell.setPosition({kCellAt.x, kCellAt.y, 0});
        Object& picture = engine.createObject("Item", &cell);
        picture.setLocalScale({0.8f, 0.8f, 0.8f});
        item = &picture.addComponent<TestItem>();
        item->home = &cell;

        Object& h = engine.createObject("Hand");
        h.setActive(false);
        h.setPosition(makeup::HandCtrl::kRestPoint);
        hand = &h.addComponent<makeup::HandCtrl>();
        h.addComponent<platform::Body>();
        Object& base = engine.createObject("Base", &h);
        pointSub = &engine.createObject("PointSub", &base);
        palm = &engine.createObject("Content", &h);
        spine = &engine.createObject("Spine", &h).addComponent<platform::SkeletonView>();
        spine->asset = handSkeleton();
        hand->baseTranform = &base;
        hand->pointSub = pointSub;
        hand->contentBase = palm;
        hand->spineHander = spine;
        hand->handboundary = boundary;
        h.setActive(true);

        slot = &engine.createObject("Slot").addComponent<Owner>();
        run.runFrames(1);  // the hand takes the main camera
    }
    ~HandTest() override {
        platform::Haptics::setCurrent(nullptr);
        core::Module::Bind(nullptr, nullptr);
    }

    // Screen pixels are world units at depth 0.
    static Vec3 world(Vec2 screen) { return {screen.x, screen.y, 0}; }
    Vec3 handAt() const { return hand->object().position(); }

    void press(Vec2 at) {
        engine.input().press(at);
        run.runFrames(1);
    }
    // Moves the held finger in one frame, then keeps it there for `frames` more.
    void dragTo(Vec2 to, int frames = 0) {
        engine.input().moveTo(to);
        run.runFrames(1 + frames);
    }
    void release() {
        engine.input().release();
        run.runFrames(1);
    }
    // What a book item does when a drag begins on it: ask for the pick, then become the carry.
    void askForPick() {
        hand->Action_PickItemCloth(*item, [this] {
            hand->objChild = &item->object();
            ++picked;
        });
    }
    // Presses on the item at `finger` and holds until the hand has it.
    void pickAt(Vec2 finger) {
        press(finger);
        askForPick();
        ASSERT_TRUE(run.runUntil([this] { return !hand->pickItem; }, 120));
    }
    // Frames until `done()` holds (at most `max`, then max + 1).
    int framesUntil(const std::function<bool()>& done, int max) {
        for (int frames = 0; frames <= max; ++frames) {
            if (done()) return frames;
            run.step();
        }
        return max + 1;
    }
    bool dragShotLive() const { return dragShot->object().activeSelf(); }
    int storedIsAction() const { return store.getInt("isAction", -1); }

    testing_support::TempFolder folder;
    platform::SettingsStore store{folder / "settings.json"};
    platform::RecordingHaptics haptics;
    platform::BoxCollider* boundary = nullptr;
    makeup::HandCtrl* hand = nullptr;
    Object *pointSub = nullptr, *palm = nullptr;
    platform::SkeletonView* spine = nullptr;
    TestItem* item = nullptr;
    Owner* slot = nullptr;
    ui::UIGamePlay* display = nullptr;
    Object *touchHint = nullptr, *holdHint = nullptr, *dragHint = nullptr;
    platform::VirtualCamera *mainShot = nullptr, *dragShot = nullptr;
    int picked = 0;

private:
    void buildDisplay() {
        Object& root = engine.createObject("UI");
        root.setActive(false);
        auto& controller = root.addComponent<ui::UIController>();
        Object& screen = engine.createObject("GamePlay", &root);
        display = &screen.addComponent<ui::UIGamePlay>();
        touchHint = &engine.createObject("HandTutTouch", &screen);
        holdHint = &engine.createObject("HintHoldToChoose", &screen);
        dragHint = &engine.createObject("HandTutDrag", &screen);
        dragHint->setActive(false);
        display->handTutTouch = touchHint;
        display->hintHoldToChoose = holdHint;
        display->handTutDrag = dragHint;
        controller.uIGamePlay = display;
        root.setActive(true);
    }
    void buildZoom() {
        mainShot = &engine.createObject("CM Main").addComponent<platform::VirtualCamera>();
        dragShot = &engine.createObject("CM Drag").addComponent<platform::VirtualCamera>();
        Object& o = engine.createObject("Zoom");
        o.setActive(false);
        auto& zoom = o.addComponent<ui::CameraDynamicZoom>();
        zoom.mainvirtualCamera = mainShot;
        zoom.interactiveVirtualCamera = dragShot;
        zoom.cameraTarget = &engine.createObject("Camera Target");
        o.setActive(true);
    }
};

}  // namespace makeup_testing
