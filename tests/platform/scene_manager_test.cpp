/*
 * Checks how scenes are found in the build list, loaded and swapped, on a small set of scene files
 * written for each test. A load asked for between frames takes place at once, while one asked for
 * during a frame waits for that frame's end. The async load goes through frames in the background
 * and swaps scenes only once its caller allows it. Objects of the old scene go with the swap,
 * except those handed to keepAcrossScenes.
 */
#include "platform/content/scene_manager.h"

#include <gtest/gtest.h>

#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "support/content_fixture.h"

using namespace platform;
using testing_support::ContentTest;

namespace {

class Scenes : public ContentTest {
protected:
    Scenes() {
        write("Scenes/BuildList.data.json", R"({"scenes": ["Boot", "MainGame"]})");
        write("Scenes/Boot.scene.json", R"({"name": "Boot", "children": [{"name": "Loading"}]})");
        // Two roots that refer to each other: the reference must land inside the loaded scene.
        write("Scenes/MainGame.scene.json", R"({"name": "MainGame", "children": [
            {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "CameraRig"}]},
            {"name": "Shot", "components": [{"type": "VirtualCamera", "follow": "Main Camera"}]}]})");
        // Made last, after the build list and the scene files it works from are on disk.
        scenes = std::make_unique<SceneManager>(engine, *resources);
    }
    std::unique_ptr<SceneManager> scenes;
};

TEST_F(Scenes, BuildListNamesAndIndices) {
    EXPECT_EQ(scenes->sceneCount(), 2);
    EXPECT_EQ(scenes->sceneName(0), "Boot");
    EXPECT_EQ(scenes->buildIndex("MainGame"), 1);
    LogCapture log;
    // An unknown name or index is refused with false and an error in the log.
    EXPECT_FALSE(scenes->loadScene("GamePlay"));
    EXPECT_FALSE(scenes->loadScene(7));
    EXPECT_TRUE(log.contains("'GamePlay' is not in the build list", LogLevel::Error));
    EXPECT_TRUE(log.contains("no scene at build index 7", LogLevel::Error));
}

TEST_F(Scenes, LoadDuringAFrameHappensAtItsEndAndKeptObjectsStay) {
    ASSERT_TRUE(scenes->loadScene(0));  // between frames: at once
    Object* loading = engine.activeScene().findRoot("Loading");
    ASSERT_TRUE(loading);
    // A handle, not a pointer: it turns false once the object is destroyed, so it can be tested
    // after the swap.
    Handle<Object> old = loading;
    Object& manager = engine.createObject("GameManager");
    engine.keepAcrossScenes(manager);

    // Asks for the load from inside a frame, as OnStart runs while the engine steps.
    struct Asker : ComponentOf<Asker> {
        SceneManager* scenes = nullptr;
        void OnStart() override { scenes->loadScene("MainGame"); }
    };
    engine.createObject("Asker").addComponent<Asker>().scenes = scenes.get();
    run.runFrames(1);
    EXPECT_FALSE(old) << "the boot scene's objects are gone";
    EXPECT_EQ(scenes->activeSceneName(), "MainGame");
    EXPECT_EQ(scenes->activeSceneIndex(), 1);
    EXPECT_TRUE(engine.keptScene().findRoot("GameManager"));
    Object* shot = engine.activeScene().findRoot("Shot");
    ASSERT_TRUE(shot);
    // The file names the target only as "Main Camera"; after loading, it must be the very object
    // in the active scene.
    EXPECT_EQ(shot->getComponent<VirtualCamera>()->follow.get(),
              engine.activeScene().findRoot("Main Camera"));
    EXPECT_TRUE(shot->activeInHierarchy());
}

TEST_F(Scenes, AsyncLoadHoldsActivationBackUntilAllowed) {
    scenes->loadScene("Boot");
    auto load = scenes->loadSceneAsync("MainGame");
    ASSERT_TRUE(load);
    load->allowActivation = false;
    EXPECT_EQ(load->progress(), 0);
    run.runFrames(5);
    // Progress stops at 0.9 while activation is held back, however many frames run, and the old
    // scene stays active.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(scenes->activeSceneName(), "Boot");
    EXPECT_TRUE(engine.activeScene().findRoot("Loading"));

    load->allowActivation = true;
    // One frame after permission is given the swap is done.
    run.runFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1);
    EXPECT_EQ(scenes->activeSceneName(), "MainGame");
    EXPECT_FALSE(engine.activeScene().findRoot("Loading"));
}

}  // namespace
