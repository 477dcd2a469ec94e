/*
 * Writes small content files, runs checkContent over the resources and compares the errors it
 * returns. One test plants four different problems beside a good scene and a good template,
 * pinning the order and wording of the reports. The other shows that a broken text table leaves
 * its neighbour readable and is still reported with its file and line.
 */
#include "platform/content/content_check.h"

#include <gtest/gtest.h>

#include "platform/content/asset_kinds.h"
#include "support/content_fixture.h"

using namespace platform;
using testing_support::ContentTest;

TEST_F(ContentTest, CheckReportsEveryProblemWithWhereItIs) {
    write("Scenes/BuildList.data.json", R"({"scenes": ["Boot", "Missing"]})");
    write("Scenes/Boot.scene.json", R"({"name": "Boot"})");
    write("Levels/Good.template.json", R"({"name": "Good"})");
    write("Levels/Bad.template.json", R"({"name": "Bad", "components": [{"type": "Image", "colour": 1}]})");
    // The text stops after 12 characters, so the parse error is at column 13, one past the end.
    write("Data/Broken.data.json", R"({"levels": [)");
    write("Skeleton/Hand.skeleton.json", R"({"bones": [{"name": "root"}],
        "slots": [{"name": "hand", "bone": "root", "attachment": "hand"}],
        "skins": {"default": {"hand": {"hand": {"image": "ui/none", "width": 10, "height": 10}}}}})");

    ContentCheck check = checkContent(*resources);
    std::vector<std::string> problems;
    for (const ContentError& e : check.errors) problems.push_back(e.describe());
    // ASSERT ends the test on a wrong count, before problems[3] could be read out of range.
    ASSERT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("Data/Broken.data.json: parse error at line 1, column 13"), std::string::npos)
        << problems[0];
    EXPECT_EQ(problems[1], "Skeleton/Hand: skins.default.hand.hand.image: no sprite 'ui/none'");
    EXPECT_NE(problems[2].find("Bad.template.json: Bad: Image.colour: unknown field"), std::string::npos)
        << problems[2];
    // Indexes count from zero: Boot at scenes[0] is found, so only scenes[1] is reported.
    EXPECT_EQ(problems[3], "Scenes/BuildList: scenes[1]: no scene 'Missing'");
}

TEST_F(ContentTest, TextTablesComeFromTheContentFolderAndBrokenOnesNameTheirFile) {
    write("Scenes/BuildList.data.json", R"({"scenes": []})");
    // The msgstr is empty, so the lookup below has to fall back to the msgid, "Next".
    write("Localization/en/common.po", "msgctxt \"next\"\nmsgid \"Next\"\nmsgstr \"\"\n");
    write("Localization/en/story1.po", "msgctxt \"hello\"\nmsgid \"Hi\nmsgstr \"\"\n");
    Localization texts(engine, tablesFrom(*resources));
    std::string answer = "(none)";
    texts.lookup("common", "next", [&](const std::string& s) { answer = s; });
    run.runFrames(1);
    EXPECT_EQ(answer, "Next");

    ContentCheck check = checkContent(*resources);
    ASSERT_EQ(check.errors.size(), 1u);
    EXPECT_NE(check.errors[0].file.find("Localization/en/story1.po"), std::string::npos)
        << check.errors[0].describe();
    EXPECT_EQ(check.errors[0].field, "line 2") << check.errors[0].describe();
}
