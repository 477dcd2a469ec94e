// The validator's story checks on a level in miniature: one catalogue entry with three steps, its
// table, its template with one bubble. Each case breaks one thing; the report must name the file,
// the object and the field.
#include "flow/story_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/game_components.h"
#include "platform/content/component_registry.h"
#include "platform/util/json.h"
#include "support/content_fixture.h"

using platform::Json;

namespace {

// Until the story stage registers its bubble, a stand-in of the same name carries the field read.
struct BubbleStandIn : platform::ComponentOf<BubbleStandIn> {
    // Matches a step by its id, so the default 0 would stand for the first step.
    int id = 0;
    const char* typeName() const override { return "BubbleStory"; }
};

// Holds one level as three members, the catalogue, the template and the text table. An edit
// changes a member in memory and check() writes all three out, so nothing is seen by the rules
// until then. Voice clips are the exception: writeWav puts them on disk at once.
class StoryRules : public testing_support::ContentTest {
public:  // the cases' edits reach the fixture through a reference
    using ContentTest::writeWav;
    StoryRules() {
        app::registerGameComponents();
        auto& registry = platform::ComponentRegistry::instance();
        if (!registry.find("BubbleStory")) registry.add<BubbleStandIn>("BubbleStory").field("id", &BubbleStandIn::id);
    }

    // The three files are written before the new Resources is made, and overwrite those of the
    // last call. Clips written earlier are not removed, so they count in each later check of the
    // same test.
    platform::ContentErrors check() {
        write("ScriptableObject/LevelsModel.levels.json", catalogue.dump(2));
        write("Levels/Level_01.template.json", level.dump(2));
        write("Localization/en/story01.po", table);
        // A fresh cache each time: the files change between checks.
        resources.reset();
        resources = std::make_unique<platform::Resources>(engine, root);
        platform::ContentErrors errors;
        flow::checkStoryRules(*resources, errors);
        return errors;
    }
    // A reference into catalogue, so assigning through it changes what the next check() writes.
    // The index runs from 0 to 2 here.
    Json& step(int i) { return catalogue["levelInfos"][0]["storySteps"][i]; }

    // Bad JSON fails the test with the parser's message and yields an empty object, so the member
    // can still be built.
    static Json parsed(std::string_view text) {
        std::string error;
        auto json = platform::parseJson(text, error);
        EXPECT_TRUE(json) << error;
        return json.value_or(Json::object());
    }

    // Each step's id equals its place in the list, which the rules demand. The steps of type 1 and
    // 2 carry a key; the one of type 0 has none and passes. The step of type 2 also needs the
    // template's tapBtn.
    Json catalogue = parsed(R"({"levelInfos": [{
        "id": "01", "level": 1, "pathName": "01",
        "diaryData": {"id": 0, "descTxt": "", "idLocalize": "diary_01"},
        "storySteps": [
            {"storyType": 1, "storyDesc": {"id": 0, "descTxt": "", "idLocalize": "story_01_1"}},
            {"storyType": 2, "storyDesc": {"id": 1, "descTxt": "", "idLocalize": "story_01_2"}},
            {"storyType": 0, "storyDesc": {"id": 2, "descTxt": "", "idLocalize": ""}}]}]})");
    // The bubble's id 1 points at the second step. Steps run from 0 to 2, so the case that sets it
    // to 3 takes the first id past the end. tapBtn names an object and the component on it, here
    // the UIButton of TapArea.
    Json level = parsed(R"({"name": "Level_01",
        "components": [{"type": "StoryController", "tapBtn": "TapArea#UIButton"}],
        "children": [{"name": "Bubble", "components": [{"type": "BubbleStory", "id": 1}]},
                     {"name": "TapArea", "components": [{"type": "UIButton"}]}]})");
    // No step uses remind_01_1 at first; it is there for edits that point a step at a line with
    // text but no voice. One case finds the diary sentence by its wording and replaces 21
    // characters, its exact length, so rewording it here means changing that case too.
    std::string table =
        "msgid \"\"\nmsgstr \"\"\n\n"
        "msgctxt \"remind_01_1\"\nmsgid \"Pick something bright!\"\nmsgstr \"\"\n\n"
        "msgctxt \"story_01_1\"\nmsgid \"What a sunny day!\"\nmsgstr \"\"\n\n"
        "#. voice: partner\nmsgctxt \"story_01_2\"\nmsgid \"Over here, Mia!\"\nmsgstr \"\"\n\n"
        "msgctxt \"diary_01\"\nmsgid \"Dear diary, a picnic.\"\nmsgstr \"\"\n";
};

TEST_F(StoryRules, ALevelWhoseLinesAllHaveTextAndVoiceIsClean) {
    for (const auto& e : check()) ADD_FAILURE() << e.describe();
    // A clip made by hand voices a line the build does not, such as a reminder.
    step(0)["storyDesc"]["idLocalize"] = "remind_01_1";
    // With this clip on disk the reminder passes. The same edit without a clip is one of the
    // faults in the next test, so the clip alone makes the difference.
    writeWav("Sound/EngConversation/remind_01_1", 1);
    for (const auto& e : check()) ADD_FAILURE() << e.describe();
}

TEST_F(StoryRules, EachBrokenPieceIsNamedByFileObjectAndField) {
    const std::string catalogueFile = "ScriptableObject/LevelsModel.levels.json";
    struct Case {
        const char* what;
        std::function<void(StoryRules&)> edit;
        // file, object and field must match exactly, while message only has to occur somewhere in
        // the reported text.
        std::string file, object, field, message;
    };
    // One edit can cause several errors. The first two cases make the same change, and each looks
    // for its own message on the same field: the missing text and the missing voice.
    const Case cases[] = {
        {"a step's key with no line", [](StoryRules& t) { t.step(1)["storyDesc"]["idLocalize"] = "story_01_9"; },
         catalogueFile, "levelInfos[0]", "storySteps[1].storyDesc.idLocalize",
         "no text 'story_01_9' in Localization/en/story01.po"},
        {"the same step has no voice either", [](StoryRules& t) { t.step(1)["storyDesc"]["idLocalize"] = "story_01_9"; },
         catalogueFile, "levelInfos[0]", "storySteps[1].storyDesc.idLocalize", "no voice for 'story_01_9'"},
        {"a reminder's line is never voiced", [](StoryRules& t) { t.step(0)["storyDesc"]["idLocalize"] = "remind_01_1"; },
         catalogueFile, "levelInfos[0]", "storySteps[0].storyDesc.idLocalize", "no voice for 'remind_01_1'"},
        {"the diary's line is voiced for the diary", [](StoryRules& t) { t.step(0)["storyDesc"]["idLocalize"] = "diary_01"; },
         catalogueFile, "levelInfos[0]", "storySteps[0].storyDesc.idLocalize", "no voice for 'diary_01'"},
        {"an empty line shows no bubble",
         [](StoryRules& t) { t.table += "\nmsgctxt \"story_01_3\"\nmsgid \"<b> </b>\"\nmsgstr \"\"\n";
                             // Tags and blanks do not count as text: "<b> </b>" has a line in the
                             // table, yet leaves nothing to show. The step must point at the new
                             // key, since the added line alone is not what the case is about.
                             t.step(0)["storyDesc"]["idLocalize"] = "story_01_3"; },
         catalogueFile, "levelInfos[0]", "storySteps[0].storyDesc.idLocalize", "is empty: its bubble never shows"},
        {"no key on a step that shows a bubble", [](StoryRules& t) { t.step(1)["storyDesc"]["idLocalize"] = ""; },
         catalogueFile, "levelInfos[0]", "storySteps[1].storyDesc.idLocalize", "no key on a step of type 2"},
        {"a step's id is not its place", [](StoryRules& t) { t.step(1)["storyDesc"]["id"] = 4; },
         catalogueFile, "levelInfos[0]", "storySteps[1].storyDesc.id", "id 4 on step 1"},
        {"the diary's key has no line",
         [](StoryRules& t) { t.catalogue["levelInfos"][0]["diaryData"]["idLocalize"] = "diary_07"; },
         catalogueFile, "levelInfos[0]", "diaryData.idLocalize", "no text 'diary_07' in Localization/en/story01.po"},
        {"a level without a diary key", [](StoryRules& t) { t.catalogue["levelInfos"][0]["diaryData"]["idLocalize"] = ""; },
         catalogueFile, "levelInfos[0]", "diaryData.idLocalize", "no key"},
        {"an empty diary entry has no voice",
         [](StoryRules& t) { t.table.replace(t.table.find("Dear diary, a picnic."), 21, " "); },
         catalogueFile, "levelInfos[0]", "diaryData.idLocalize", "is empty: the diary's page stays blank"},
        {"a voice whose line was renamed", [](StoryRules& t) { t.writeWav("Sound/EngConversation/story_01_7", 1); },
         "Sound/EngConversation/story_01_7", "story_01_7", "text", "a voice without text"},
        {"a diary voice of no level", [](StoryRules& t) { t.writeWav("Sound/EngDiary/diary_09", 1); },
         "Sound/EngDiary/diary_09", "diary_09", "text", "a voice without text"},
        {"a bubble past the steps", [](StoryRules& t) { t.level["children"][0]["components"][0]["id"] = 3; },
         "Levels/Level_01.template.json", "Bubble", "BubbleStory.id", "bubble id 3 matches no story step of level '01'"},
        {"a tap on the picture with nothing to tap", [](StoryRules& t) { t.level["components"][0].erase("tapBtn"); },
         catalogueFile, "levelInfos[0]", "storySteps[1].storyType",
         "Levels/Level_01.template.json has no story stage with a tapBtn"},
        {"a key too long for its event name",
         [](StoryRules& t) { t.table += "\nmsgctxt \"story_01_on_the_way_to_the_lake\"\nmsgid \"Hi!\"\nmsgstr \"\"\n";
                             // The prefix complete_story_01_ has 18 characters and the key 31,
                             // which makes the 49 in the message. The line is added to the table
                             // too, so the key does have text and the length is what the case
                             // tests.
                             t.step(0)["storyDesc"]["idLocalize"] = "story_01_on_the_way_to_the_lake"; },
         catalogueFile, "levelInfos[0]", "storySteps[0].storyDesc.idLocalize",
         "the analytics event 'complete_story_01_story_01_on_the_way_to_the_lake' would be refused: 49 characters"},
        {"a key that is no event name",
         [](StoryRules& t) { t.table += "\nmsgctxt \"story-01-3\"\nmsgid \"Hi!\"\nmsgstr \"\"\n";
                             // The key has its line in the table and is short enough, so the
                             // hyphen is what the event name is refused for.
                             t.step(0)["storyDesc"]["idLocalize"] = "story-01-3"; },
         catalogueFile, "levelInfos[0]", "storySteps[0].storyDesc.idLocalize", "'-' in an event name"},
        {"a level number that is no event name", [](StoryRules& t) { t.catalogue["levelInfos"][0]["level"] = -1; },
         catalogueFile, "levelInfos[0]", "level", "the analytics event 'start_level_-1' would be refused"},
    };
    for (const Case& c : cases) {
        StoryRules& t = *this;
        // Copies of all three members, taken before the edit, because a case may touch more than
        // one: the long key changes both the table and the catalogue.
        const Json savedCatalogue = catalogue, savedLevel = level;
        const std::string savedTable = table;
        c.edit(t);
        const platform::ContentErrors errors = check();
        // Looks for the expected error among all that came back instead of asking for just one,
        // since an edit may break several rules and clips from earlier cases are still on disk.
        const bool named = std::any_of(errors.begin(), errors.end(), [&](const platform::ContentError& e) {
            return e.file == c.file && e.object == c.object && e.field == c.field &&
                   e.message.find(c.message) != std::string::npos;
        });
        // Lists each error found, so a failing case shows what was reported in place of the
        // expected one.
        std::string report;
        for (const auto& e : errors) report += "\n  " + e.describe();
        EXPECT_TRUE(named) << c.what << ": expected " << c.field << ": " << c.message << "; got" << report;
        // Restoring the members is enough: the next check() overwrites the catalogue, template and
        // table files. Without it the edits would pile up, and a later case could match an error
        // caused by an earlier one.
        catalogue = savedCatalogue, level = savedLevel, table = savedTable;
    }
}

}  // namespace
