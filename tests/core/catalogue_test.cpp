/*
 * Checks the level catalogue, the picture lists and the game manager's start against small content
 * files and a settings store in a temporary folder. The fixture writes three pages and two levels
 * and binds the store to Module; a test then writes what it needs and calls manager(), whose first
 * frame reads the settings and puts bad values right. Module's binding is shared static state, so
 * a test that binds another store has to bind the fixture's again. Tests that start several
 * managers destroy each one and run a frame before the next.
 */
#include "core/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/core_components.h"
#include "core/game_manager.h"
#include "platform/content/content_check.h"
#include "platform/util/log.h"
#include "platform/save/settings_store.h"
#include "support/content_fixture.h"
#include "support/temp_folder.h"

using namespace core;

namespace {

class Catalogue : public testing_support::ContentTest {
protected:
    // Level 1 names a Page_X that has no template, so it is the missing page the tests look for.
    // The data folder is moved into the temporary one, which is where the export test finds its
    // file.
    Catalogue() {
        registerCoreComponents();
        setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
        Module::Bind(&store, nullptr);
        for (const char* page : {"Page_A", "Page_B", "Page_C"})
            write(std::string("book/ClothPage/") + page + ".template.json",
                  std::string(R"({"name": ")") + page + "\"}");
        write("ScriptableObject/LevelsModel.levels.json", R"({"levelInfos": [
            {"id": "01", "level": 1, "pathName": "01", "pageDatas": ["Page_A", "Page_X", "Page_B"]},
            {"id": "02", "level": 2, "pathName": "02", "pageDatas": ["Page_C"]}]})");
    }
    ~Catalogue() override {
        // The body of a destructor runs before the members go, so Module lets go of the store
        // while it still exists.
        Module::Bind(nullptr, nullptr);
        unsetenv("XDG_DATA_HOME");
    }

    // Makes a manager and lets it start. The object is inactive while the component is added, so
    // the catalogue is in place before the start that checks the stored level against it.
    GameManager& manager() {
        platform::Object& o = engine.createObject("GameManager");
        o.setActive(false);
        auto& m = o.addComponent<GameManager>();
        m.levelsModel = resources->load<LevelsModel>("ScriptableObject/LevelsModel");
        o.setActive(true);
        run.runFrames(1);  // it starts
        return m;
    }

    // Declared before the store, whose file lies inside it.
    testing_support::TempFolder folder;
    platform::SettingsStore store{folder / "settings.json"};
};

TEST_F(Catalogue, ALevelFindsItsPagesByNameWhenPlayedAndSkipsMissingOnes) {
    GameManager& m = manager();
    EXPECT_TRUE(m.GetLevelInfo(1)->pageControllers.empty()) << "the start holds no page";
    // A copy, so the pages are loaded into this record and the catalogue's own stays empty.
    LevelInfo one = *m.GetLevelInfo(1);
    m.levelsModel->GetPageControllers(*resources, one);
    ASSERT_EQ(one.pageControllers.size(), 2u);
    EXPECT_EQ(templateName(*one.pageControllers[0]), "Page_A");
    EXPECT_EQ(templateName(*one.pageControllers[1]), "Page_B");
    EXPECT_EQ(m.levelsModel->pagePath(*resources, "Page_C"), "book/ClothPage/Page_C");
    EXPECT_EQ(m.levelsModel->pagePath(*resources, "Page_X"), "");
    // Compares addresses: a change made through either name shows in the other.
    EXPECT_EQ(&m.levelInfos(), &m.levelsModel->levelInfos) << "one list, two names";
}

// A page is found by its root's name, not its file's, and the first by resource path wins.
TEST_F(Catalogue, APageIsItsRootsNameAndItsFirstLevelIsTheLowestThatShowsIt) {
    write("book/ClothPage/A/Other.template.json", R"({"name": "Page_C"})");
    write("book/ClothPage/Page_D.template.json", R"({"name": "Page_Renamed"})");
    GameManager& m = manager();
    // Two templates now have the root name Page_C, and "A/Other" sorts before "Page_C".
    EXPECT_EQ(m.levelsModel->pagePath(*resources, "Page_C"), "book/ClothPage/A/Other");
    // The file is called Page_D but its root is Page_Renamed, so the file's name finds nothing.
    EXPECT_EQ(m.levelsModel->pagePath(*resources, "Page_D"), "");
    EXPECT_EQ(m.levelsModel->pagePath(*resources, "Page_Renamed"), "book/ClothPage/Page_D");
    EXPECT_EQ(m.levelsModel->firstLevelShowing("Page_A"), 1);
    EXPECT_EQ(m.levelsModel->firstLevelShowing("Page_C"), 2);
    EXPECT_EQ(m.levelsModel->firstLevelShowing("Page_D"), 0) << "no level shows it";
}

TEST_F(Catalogue, LookupsByLevelNumber) {
    GameManager& m = manager();
    ASSERT_TRUE(m.GetPathLevel(2));
    EXPECT_EQ(*m.GetPathLevel(2), "02");
    EXPECT_EQ(m.GetPathLevel(3), nullptr) << "no record, no path";
    // Unlike the path lookup above, this one gives a record even for an unknown level, so a caller
    // cannot take a result as proof that the level exists.
    EXPECT_EQ(m.GetLevelInfo(999)->level, 1) << "falls back to the first record";

    m.GenerateLevel();
    ASSERT_EQ(m.levelInfos().size(), 99u);
    // Records are in level order from 1, so index 6 is level 7, with its number padded to two
    // digits.
    const LevelInfo& seven = m.levelInfos()[6];
    EXPECT_EQ(seven.id, "07");
    EXPECT_EQ(seven.pathName, "Level 07");
    EXPECT_EQ(seven.level, 7);
}

// A save holding a level the catalogue lacks would start in an empty room; negative coins would
// show as "-500". Both read as the defaults from the start, and the originals are kept.
TEST_F(Catalogue, StoredValuesOutOfRangeStartAsTheDefaultsWithTheOriginalKept) {
    struct Case {
        const char* key;
        int stored;
        int reads;
    };
    // The catalogue holds levels 1 and 2, so a stored 3 is as much out of range as 0 or -4 and
    // reads as 1. Coins have no upper case here; a negative count reads as 0.
    const Case cases[] = {
        {"currentLevel", 0, 1}, {"currentLevel", -4, 1}, {"currentLevel", 3, 1},
        {"currentLevel", 2, 2}, {"cr_Coin", -500, 0},   {"cr_Coin", 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // Clears the ".unreadable" copy a former case may have left, which would otherwise be
        // taken for this one's.
        store.deleteAll();
        store.setInt(c.key, c.stored);
        platform::Object& o = manager().object();
        EXPECT_EQ(c.key == std::string("cr_Coin") ? Module::cr_Coin() : Module::currentLevel(), c.reads);
        const bool reset = c.reads != c.stored;
        // Opens a second store on the same file, so the original must have reached the disk and
        // not just memory. 12345 is no case's value and stands for "nothing was kept".
        EXPECT_EQ(platform::SettingsStore(store.file()).getInt(std::string(c.key) + ".unreadable", 12345),
                  reset ? c.stored : 12345);
        engine.destroy(o);
        run.runFrames(1);
    }
}

// A save edited by hand: a whole number written as a decimal or as text is that number, and is
// saved back as the int; anything else starts as the default with the original kept as found.
TEST_F(Catalogue, StoredNumbersOfAnotherJsonTypeReadExactlyOrAreKeptAside) {
    struct Case {
        const char* key;
        const char* stored;  // as the file holds it
        int reads;
        const char* kept;  // the original under "<key>.unreadable", or null
    };
    // Text has to be a whole number and nothing else: "-0" is 0, but the trailing space in "150 "
    // spoils it. 4.0 is read exactly as 4 and then refused because there is no level 4, so the
    // copy kept is the int 4 and not the decimal.
    const Case cases[] = {
        {"cr_Coin", "150.0", 150, nullptr},  {"currentLevel", "2.0", 2, nullptr},
        {"currentLevel", "\"2\"", 2, nullptr}, {"cr_Coin", "\"-0\"", 0, nullptr},
        {"cr_Coin", "150.5", 0, "150.5"},     {"currentLevel", "\"two\"", 1, "\"two\""},
        {"cr_Coin", "\"150 \"", 0, "\"150 \""}, {"currentLevel", "4.0", 1, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored);
        const std::filesystem::path file = folder / "hand-edited.json";
        std::filesystem::remove(file);
        std::ofstream(file) << "{\"" << c.key << "\": " << c.stored << "}\n";
        platform::SettingsStore edited(file);
        // Bound before the manager is made, since its start reads and repairs the values through
        // Module.
        Module::Bind(&edited, nullptr);
        platform::Object& o = manager().object();
        EXPECT_EQ(c.key == std::string("cr_Coin") ? Module::cr_Coin() : Module::currentLevel(), c.reads);
        // Parsed from the file itself, so the type and value seen are those on disk, not what an
        // accessor would convert.
        const platform::Json saved = platform::Json::parse(std::ifstream(file));
        EXPECT_EQ(saved[c.key], c.reads) << "saved back as the int it reads as";
        const std::string aside = std::string(c.key) + ".unreadable";
        if (c.kept)
            EXPECT_EQ(saved[aside], platform::Json::parse(c.kept));
        else
            EXPECT_FALSE(saved.contains(aside));
        engine.destroy(o);
        run.runFrames(1);
        // `edited` ends with this pass of the loop, so Module must not be left pointing at it.
        Module::Bind(&store, nullptr);
    }
}

TEST_F(Catalogue, TheRemoteConfigurationIsLoggedAsSizesAndKeyNamesOnly) {
    GameManager& m = manager();
    platform::LogCapture log;
    m.LoadDataRemoteConfig(R"({"version": "v9", "googleIAP": "MIIBIjANBgkqSECRET"})");
    // Set by hand, so RemoteJson has a value to keep out of the log whether or not the load above
    // filled this field.
    m.m_DataConfigRemote.googleIAP = "MIIBIjANBgkqSECRET";
    m.RemoteJson();
    EXPECT_EQ(m.remoteConfigs.version, "v9");
    EXPECT_TRUE(log.contains("googleIAP"));
    EXPECT_FALSE(log.contains("SECRET"));
    // The version is no secret, but values stay out of the log as well; key names such as
    // googleIAP may appear.
    EXPECT_FALSE(log.contains("v9"));
}

TEST_F(Catalogue, TheFirstRunForgetsAStoredHeroineLaterRunsKeepHer) {
    SavedCharacterData saved;
    saved.characterData.push_back({});
    saved.characterData[0].skinId = "2";
    // The heroine is saved anew in each pass, because the first-run pass drops her. The flag is
    // set before the manager starts, which is when it decides whether to keep her.
    for (bool firstRun : {true, false}) {
        Module::Bind(&store, nullptr);
        saved.SaveData();
        Module::isFirstOpen(firstRun);
        GameManager& m = manager();
        EXPECT_EQ(m.SavedCharacterData.characterData.size(), firstRun ? 0u : 1u) << "first run " << firstRun;
        engine.destroy(m.object());
        run.runFrames(1);
    }
}

// The catalogue names its levels without building them: the game builds a level when it plays
// it. Its content check builds each, so a problem inside one or a level that is not there is still
// reported, once however many load it.
TEST_F(Catalogue, LevelsAreBuiltWhenPlayedAndCheckedByTheCataloguesCheck) {
    // Two kinds of trouble: Level_Odd exists but uses an unknown component type, which shows when
    // it is built, and Level_Gone has no file at all.
    write("Levels/Level_Odd.template.json", R"({"name": "Odd", "components": [{"type": "Wobble"}]})");
    write("ScriptableObject/Linked.levels.json", R"({"levelPrefabs": ["Levels/Level_Odd", "Levels/Level_Gone"]})");
    platform::ContentErrors errors;
    auto model = resources->load<LevelsModel>("ScriptableObject/Linked", &errors);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->levelPrefabs, (std::vector<std::string>{"Levels/Level_Odd", "Levels/Level_Gone"}));
    EXPECT_TRUE(errors.empty()) << "no level was built";
    // The one cached asset is the catalogue itself, so loading it brought in neither level.
    EXPECT_EQ(resources->cachedCount(), 1u);

    const platform::ContentCheck check = platform::checkContent(*resources);
    // Counts the errors whose description contains the text, so a problem reported twice would
    // fail the test as well as one not reported.
    auto count = [&](const std::string& text) {
        return std::count_if(check.errors.begin(), check.errors.end(),
                             [&](const platform::ContentError& e) { return e.describe().find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("unknown component type"), 1) << "once, however many load it";
    EXPECT_EQ(count("Linked.levels.json: levelPrefabs[1]: no such asset 'Levels/Level_Gone'"), 1);
}

TEST_F(Catalogue, PictureLookupsByClothType) {
    // The same picture name is put under mascara and dress, so when the mascara lookup below finds
    // nothing, it is not for want of a picture called x.
    writePng("_Icons/01.Character/15.mascara/x.png", 8, 8);
    writePng("_Icons/01.Character/09.dress/x.png", 8, 8);
    writePng("_Icons/01.Character/09.dress/dress-1.png", 8, 8);
    ConfigsModel configs;
    configs.GetSpr_SlotItems(*resources);
    ASSERT_EQ(configs.sprDress.size(), 2u);
    EXPECT_EQ(configs.sprDress[0]->name(), "dress-1") << "in resource order";
    EXPECT_TRUE(configs.GetSpr_Items("x", CharacterCloth::Dress));
    EXPECT_EQ(configs.sprMascaras.size(), 1u);
    EXPECT_FALSE(configs.GetSpr_Items("x", CharacterCloth::Mascara)) << "make-up has no picture lookup";
    EXPECT_FALSE(configs.GetSpr_BgDiaries("any")) << "an empty list has nothing to fall back to";
    // Collects the pages from the fixture's templates, not from the levels, so Page_X is absent
    // although level 1 names it.
    configs.GeneratePageController(*resources);
    EXPECT_EQ(configs.Name(), (std::vector<std::string>{"Page_A", "Page_B", "Page_C"}));
    EXPECT_TRUE(configs.CurrentPage("Page_B"));
}

TEST_F(Catalogue, TheExportIsOneLineOfJsonInTheDataFolder) {
    // Written below XDG_DATA_HOME, which the fixture pointed at the temporary folder.
    ASSERT_TRUE(LevelsModel::SaveDBLevelModels(*resources));
    std::ifstream in(folder.path() / "dressup-stories/Resources/GameSaved/LevelConfigs.txt");
    std::string line, rest;
    std::getline(in, line);
    EXPECT_FALSE(std::getline(in, rest)) << "one line";
    const auto json = platform::Json::parse(line);
    // Index 1 is level 02, whose single page is Page_C.
    EXPECT_EQ(json["levelInfos"][1]["pageDatas"][0], "Page_C");

    // A folder where the file should be: the write fails, is reported, and nothing is left open.
    std::filesystem::create_directories(folder.path() / "dressup-stories/Resources/GameSaved/Blocked.txt");
    // A folder cannot be opened for writing as a file, so this fails whatever the user's
    // permissions are, and the caller learns of it by the false returned.
    EXPECT_FALSE(DataManager::SaveDB("/Resources/GameSaved/Blocked.txt", json));
}

}  // namespace
