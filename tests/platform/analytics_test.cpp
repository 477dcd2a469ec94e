// The analytics service's rule for event names, which the validator applies to every name a
// level would send.
#include "platform/analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::eventNameProblem;

TEST(AnalyticsEventNames, TheServiceTakesShortWordsOfLettersDigitsAndUnderscores) {
    for (const std::string& name : std::vector<std::string>{"a", "start_level_12", "complete_story_01_story_01_2", "A9_",
                                   std::string(40, 'x'), "fire_base", "goo_gle"})
        EXPECT_EQ(eventNameProblem(name), "") << name;

    struct Case {
        std::string name, why;
    };
    const Case refused[] = {
        {"", "an empty event name"},
        {std::string(41, 'x'), "41 characters, over the 40"},
        {"1st_level", "starts with a letter"},
        {"_level", "starts with a letter"},
        {"complete_story_01_story-1", "'-' in an event name"},
        {"start level", "' ' in an event name"},
        {"firebase_purchase", "the prefix 'firebase_'"},
        {"google_x", "the prefix 'google_'"},
        {"ga_session", "the prefix 'ga_'"},
    };
    for (const Case& c : refused) {
        const std::string why = eventNameProblem(c.name);
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    }
}
