/*
 * Exercises the static Module hub against a real settings file and three tiny scenes, along with
 * the saved records, singletons and keeper objects that rely on it. The fixture binds its store
 * and scene manager to the hub, so a test can write through Module and read the raw key from the
 * store, or the other way round. The hub is static: bindings and event handlers outlive a test
 * unless they are cleared. Tests that destroy objects or check deferred writes run the engine for
 * a frame before looking at the result.
 */
#include "core/module.h"

#include <gtest/gtest.h>

#include "core/singleton.h"
#include "platform/content/scene_manager.h"
#include "platform/save/settings_store.h"
#include "support/content_fixture.h"
#include "support/temp_folder.h"

using namespace core;
using platform::SettingsStore;

namespace {

// A fresh install: an empty store bound to the hub, and a content folder with three scenes.
class ModuleTest : public testing_support::ContentTest {
protected:
    // The scene files are written before the scene manager is created, so they are there whether
    // it reads them on construction or on load.
    ModuleTest() {
        write("Scenes/BuildList.data.json", R"({"scenes": ["Boot", "GameMenu", "GamePlay"]})");
        for (const char* name : {"Boot", "GameMenu", "GamePlay"})
            write(std::string("Scenes/") + name + ".scene.json", std::string(R"({"name": ")") + name + "\"}");
        scenes = std::make_unique<platform::SceneManager>(engine, *resources);
        Module::Bind(&store, scenes.get());
    }
    // The hub has been given pointers to this fixture's members. The destructor body runs before
    // the members are destroyed, so unbinding here leaves no moment when the hub points at a dead
    // store. Currency handlers are cleared because they capture test locals by reference.
    ~ModuleTest() override {
        Module::Bind(nullptr, nullptr);
        Module::Event_Currency.clear();
    }
    testing_support::TempFolder folder;
    // Declared after the folder because its path is built from it; members are destroyed in
    // reverse order, so the store also goes before the folder does.
    SettingsStore store{folder / "settings.json"};
    std::unique_ptr<platform::SceneManager> scenes;
};

TEST_F(ModuleTest, FreshInstallDefaultsAndBooleansThatAreOnlyOneWhenTrue) {
    EXPECT_EQ(Module::currentLevel(), 1);
    EXPECT_EQ(Module::cr_Coin(), 0);
    EXPECT_TRUE(Module::soundFx());
    EXPECT_TRUE(Module::musicFx());
    EXPECT_TRUE(Module::isFirstOpen());
    struct Stored {
        int value;
        bool reads;
    };
    // The values 2 and -1 tell "equals 1" apart from "is not zero": both must read as false.
    for (Stored s : {Stored{1, true}, Stored{0, false}, Stored{2, false}, Stored{-1, false}}) {
        store.setInt("volume_Music", s.value);
        EXPECT_EQ(Module::musicFx(), s.reads) << s.value;
    }
    Module::isFirstOpen(false);
    EXPECT_EQ(store.getInt("isFirstOpen"), 0);
}

TEST_F(ModuleTest, CoinsAreStoredBeforeTheCurrencyEventAsksForThem) {
    // Starts at -1, which is neither the default 0 nor the 250 set below, so a handler that never
    // ran cannot pass the check.
    int seen = -1;
    auto token = Module::Event_Currency.add([&] { seen = Module::cr_Coin(); });
    Module::cr_Coin(250);
    EXPECT_EQ(seen, 250);
    Module::Event_Currency.remove(token);
    Module::cr_Coin(10);
    EXPECT_EQ(seen, 250) << "removed handlers hear nothing";
}

TEST_F(ModuleTest, HandlersMaySubscribeAndUnsubscribeWhileAnEventRuns) {
    std::vector<std::string> heard;
    // Captured by reference and filled in later, because the first handler is added before the
    // second one has a token.
    CheckProcess::Token second = 0;
    auto first = Module::Event_EndProcess.add([&](int v) {
        heard.push_back("first " + std::to_string(v));
        Module::Event_EndProcess.remove(second);  // the running raise still calls the snapshot
        Module::Event_EndProcess.add([&](int w) { heard.push_back("late " + std::to_string(w)); });
    });
    second = Module::Event_EndProcess.add([&](int v) { heard.push_back("second " + std::to_string(v)); });
    // Raising 3 runs the first handler, which removes the second and adds a late one. Neither
    // change touches the raise in progress: the second still hears 3 and the late one hears
    // nothing.
    Module::Action_Event_EndProcess(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 3", "second 3"}));
    // The first handler has to go before the next raise, or it would add another late handler.
    // With the second already removed, 4 reaches just the one late handler.
    Module::Event_EndProcess.remove(first);
    heard.clear();
    Module::Action_Event_EndProcess(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"late 4"}));
    // The late handler refers to locals of this test, and the fixture's destructor clears only
    // Event_Currency, so this list must be emptied here.
    Module::Event_EndProcess.clear();
}

TEST_F(ModuleTest, UnlockedClothesComeBackInTheOrderOfUnlocking) {
    ClothUnlockData fresh;
    fresh.LoadData();
    EXPECT_TRUE(fresh.clothDatas.empty() && fresh.clothUnlockedDatas.empty());

    ClothUnlockData unlocks;
    // The ids are deliberately not in alphabetical order: a sorted container would bring "dress-4"
    // back first and fail the checks on positions 0 and 2.
    for (const char* id : {"shoes-2", "dress-4", "hair-1"})
        unlocks.clothDatas.push_back({id, id, 1, 100, CharacterCloth::None, UnlockCloth::Unlock});
    unlocks.SaveData();
    ClothUnlockData again;
    again.LoadData();
    ASSERT_EQ(again.clothDatas.size(), 3u);
    EXPECT_EQ(again.clothDatas[0].clothId, "shoes-2");
    EXPECT_EQ(again.clothDatas[2].clothId, "hair-1");
    // Pins the stored text itself: the empty second list is still written, as the last member and
    // without spaces.
    EXPECT_TRUE(store.getString("ClothUnlockData").ends_with(",\"clothUnlockedDatas\":[]}"))
        << store.getString("ClothUnlockData");
}

TEST_F(ModuleTest, UnreadableSavedLookIsKeptAsideAndTheRecordStaysAsItWas) {
    store.setString("SavedCharacterData", "{\"characterData\": [");
    SavedCharacterData saved;
    // Set before loading, so a load that cleared the record before failing to parse the cut-off
    // JSON would be noticed.
    saved.maleData.skinId = "3";
    saved.LoadData();
    EXPECT_EQ(saved.maleData.skinId, "3");
    EXPECT_EQ(store.getString("SavedCharacterData.unreadable"), "{\"characterData\": [");
}

// A bad entry among the unlocked clothes is not made into an item ("0" at 100 coins): it is left
// out, the good ones kept, and the whole text kept aside before the next save drops it.
TEST_F(ModuleTest, ABadUnlockedClothIsDroppedAndItsTextKeptAside) {
    // Five entries, three of them bad in different ways: a number as the id, a bare string in
    // place of an object, and a text value for unlock. The good ones stand first and last, so
    // reading has to go on past a bad entry.
    const std::string text =
        R"({"clothDatas":[{"clothId":"skirt-3","clothCoin":120,"clothType":10,"unlock":1},)"
        R"({"clothId":7,"clothCoin":120},"shoe",{"clothId":"hair-2","unlock":"yes"},)"
        R"({"clothId":"coat-1","clothCoin":80,"clothType":7,"unlock":1}],"clothUnlockedDatas":[]})";
    store.setString("ClothUnlockData", text);
    ClothUnlockData unlocks;
    unlocks.LoadData();
    std::vector<std::string> ids;
    for (const ClothData& c : unlocks.clothDatas) ids.push_back(c.clothId);
    EXPECT_EQ(ids, (std::vector<std::string>{"skirt-3", "coat-1"}));
    EXPECT_EQ(store.getString("ClothUnlockData.unreadable"), text);
    // This save writes the shortened list under the main key; the copy under the ".unreadable" key
    // must come through untouched.
    unlocks.SaveData();
    EXPECT_EQ(store.getString("ClothUnlockData.unreadable"), text) << "the save keeps it";
}

TEST_F(ModuleTest, LoadSenceGoesToTheScenesOfItsType) {
    Module::LoadSence(SCENE_TYPE::MAINMENU);
    EXPECT_EQ(scenes->activeSceneName(), "GameMenu");
    Module::LoadSence(SCENE_TYPE::GAMEPLAY);
    EXPECT_EQ(scenes->activeSceneName(), "GamePlay");
    Module::LoadSence(SCENE_TYPE::BOOTS);
    EXPECT_EQ(scenes->activeSceneName(), "Boot");
    Module::LoadSence(static_cast<SCENE_TYPE>(7));
    EXPECT_EQ(scenes->activeSceneName(), "Boot");
}

// Counts InitAwake calls, which shows whether a refused duplicate was initialised before it was
// removed.
class Controller : public platform::ComponentOf<Controller, Singleton<Controller>> {
public:
    int awakened = 0;
    void InitAwake() override { ++awakened; }
};

TEST_F(ModuleTest, TheFirstSingletonWinsAndADestroyedOneReadsEmpty) {
    platform::Object& first = engine.createObject("First");
    auto& a = first.addComponent<Controller>();
    EXPECT_EQ(Controller::Instance.get(), &a);
    EXPECT_EQ(a.awakened, 1);
    // Held by handle, not by reference, because the object is expected to be gone after the next
    // frame and a handle can still be tested then.
    platform::Handle<platform::Object> second = &engine.createObject("Second");
    auto& b = second->addComponent<Controller>();
    EXPECT_EQ(Controller::Instance.get(), &a);
    EXPECT_EQ(b.awakened, 0);
    run.runFrames(1);
    EXPECT_FALSE(second) << "the duplicate removed its own object";
    engine.destroy(first);
    run.runFrames(1);
    EXPECT_FALSE(Controller::Instance);
    // With the first instance destroyed the place is free again, so a later component can take it.
    auto& c = engine.createObject("Third").addComponent<Controller>();
    EXPECT_EQ(Controller::Instance.get(), &c);
}

TEST_F(ModuleTest, TheKeeperCarriesItsChildrenAcrossScenesAndGoesWhenEmpty) {
    scenes->loadScene("Boot");
    platform::Handle<platform::Object> empty = &engine.createObject("Empty");
    empty->addComponent<DontDestroyThisGameobject>();
    run.runFrames(1);
    EXPECT_FALSE(empty) << "a keeper with nothing to keep removes itself";

    platform::Object& keeper = engine.createObject("Services");
    // Kept inactive until the child exists: a keeper that woke without children would remove
    // itself like the one above.
    keeper.setActive(false);
    keeper.addComponent<DontDestroyThisGameobject>();
    engine.createObject("SoundManager", &keeper);
    keeper.setActive(true);
    scenes->loadScene("GameMenu");
    run.runFrames(1);
    EXPECT_TRUE(engine.keptScene().findRoot("Services"));
    EXPECT_TRUE(keeper.find("SoundManager"));
}

// A drag flips isAction many times a frame; the file is written once, at the end of the frame,
// and a durable change in the frame takes the passing value along.
class FlipsIsAction : public platform::ComponentOf<FlipsIsAction> {
public:
    int flips = 0;
    bool buyMidway = false;
    std::string seenOnDisk;  // the file as it was after the flips, still inside the frame
    void OnTick() override {
        // Even steps write true and odd ones false, so 9 flips end at i = 8 on true (stored as 1),
        // and 2 flips end at i = 1 on false (stored as 0).
        for (int i = 0; i < flips; ++i) Module::isAction(i % 2 == 0);
        if (buyMidway) Module::cr_Coin(7);
        // Opens a second store on the same path, so this shows what has reached the file and not
        // what the bound store holds in memory.
        seenOnDisk = platform::SettingsStore(Module::store()->file()).toJson().dump();
    }
};

TEST_F(ModuleTest, PassingStateIsWrittenOnceAFrameAndProgressAtOnceWithIt) {
    auto& flipper = engine.createObject("Hand").addComponent<FlipsIsAction>();
    flipper.flips = 9;
    run.step();
    EXPECT_EQ(flipper.seenOnDisk.find("isAction"), std::string::npos) << "not written mid-frame";
    // The default of -1 separates a missing key from a stored 0.
    EXPECT_EQ(SettingsStore(store.file()).getInt("isAction", -1), 1) << "written by the frame's end";

    flipper.flips = 2;  // ends on false
    flipper.buyMidway = true;
    // The coin write happens after the flips but inside the tick, so the file read in that same
    // tick must already hold both the coins and the last isAction value.
    run.step();
    EXPECT_NE(flipper.seenOnDisk.find(R"("isAction":0)"), std::string::npos) << flipper.seenOnDisk;
    EXPECT_NE(flipper.seenOnDisk.find(R"("cr_Coin":7)"), std::string::npos) << flipper.seenOnDisk;
}

}  // namespace
