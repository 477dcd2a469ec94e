#include "platform/content_check.h"

#include <gtest/gtest.h>

#include "support/content_fixture.h"

using namespace platform;
using testing_support::ContentTest;

TEST_F(ContentTest, CheckReportsEveryProblemWithWhereItIs) {
    write("Scenes/BuildList.data.json", R"({"scenes": ["Boot", "Missing"]})");
    write("Scenes/Boot.scene.json", R"({"name": "Boot"})");
    write("Levels/Good.template.json", R"({"name": "Good"})");
    write("Levels/Bad.template.json", R"({"name": "Bad", "components": [{"type": "Image", "colour": 1}]})");
    write("Data/Broken.data.json", R"({"levels": [)");

    ContentCheck check = checkContent(*resources);
    std::vector<std::string> problems;
    for (const ContentError& e : check.errors) problems.push_back(e.describe());
    ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("Data/Broken: "), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("Bad.template.json: Bad: Image.colour: unknown field"), std::string::npos)
        << problems[1];
    EXPECT_EQ(problems[2], "Scenes/BuildList: scenes[1]: no scene 'Missing'");
}
