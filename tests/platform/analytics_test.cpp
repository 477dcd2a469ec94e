// The analytics service's rule for event names, which the validator applies to every name a
// level would send.
#include "platform/services/analytics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using platform::eventNameProblem;

// An empty string from eventNameProblem means the name is accepted, and any other text says why it
// is refused.
TEST(AnalyticsEventNames, TheServiceTakesShortWordsOfLettersDigitsAndUnderscores) {
    // These names sit at the edges of the rule. Forty characters is the longest length taken, and
    // 'fire_base' and 'goo_gle' resemble the reserved prefixes without starting with them.
    for (const std::string& name : std::vector<std::string>{"a", "start_level_12", "complete_story_01_story_01_2", "A9_",
                                   std::string(40, 'x'), "fire_base", "goo_gle"})
        EXPECT_EQ(eventNameProblem(name), "") << name;

    // Here why is a fragment looked for inside the returned message, so the wording around it may
    // change without breaking the test.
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

// The limits are tested on both sides: 25 parameters pass and 26 do not, a 40-character name
// passes and 41 does not, and 100 characters of text pass where 101 do not.
TEST(AnalyticsEvents, TheServiceTakesAtMost25ParamsOfShortNamesAndShortText) {
    using platform::AnalyticsEvent;
    using platform::AnalyticsParam;
    // Gives each parameter a different name, p0, p1 and so on, with a number as value, so that
    // only their count can be the reason for a refusal.
    auto params = [](std::size_t n) {
        std::vector<AnalyticsParam> out;
        for (std::size_t i = 0; i < n; ++i) out.push_back({"p" + std::to_string(i), 1.0});
        return out;
    };
    struct Case {
        AnalyticsEvent event;
        std::string why;  // empty: taken
    };
    const Case cases[] = {
        {{"a_level_start", {{"id_level", "1"}}}, ""},
        {{"fbs_ad_impression", params(25)}, ""},
        {{"x", {{std::string(40, 'n'), std::string(100, 'v')}}}, ""},
        {{"x", params(26)}, "26 parameters"},
        {{"x", {{std::string(41, 'n'), "v"}}}, "over 40 characters"},
        {{"x", {{"n", std::string(101, 'v')}}}, "101 characters, over the 100"},
        {{"x", {{"", "v"}}}, "without a name"},
        {{"ga_x", {}}, "the prefix 'ga_'"},
    };
    for (const Case& c : cases) {
        const std::string why = platform::eventProblem(c.event);
        // Accepted events need the exact comparison. Searching a message for an empty fragment
        // succeeds at position 0, so the find check would pass whatever problem was reported.
        if (c.why.empty())
            EXPECT_EQ(why, "") << c.event.name;
        else
            EXPECT_NE(why.find(c.why), std::string::npos) << c.event.name << ": " << why;
    }
}

TEST(AnalyticsEventLog, ValidEventsAreAppendedOneLineEachAndATornLineIsCutOff) {
    // Taking the address of dir inside its own initialiser is allowed, because only the address is
    // used and not the value.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("events_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "_" + std::to_string(reinterpret_cast<std::uintptr_t>(&dir)));
    // The log appends, so a file left in this folder by an earlier run would add lines to the
    // count below.
    std::filesystem::remove_all(dir);
    const std::filesystem::path file = dir / "events.jsonl";
    {
        // The clock is a fixed function, which makes the written times exact. The braces end this
        // log's life before the file is damaged by hand.
        platform::JsonLinesAnalytics log(file, [] { return 12.5; });
        log.logEvent({"a_level_start", {{"id_level", "2"}}});
        log.logEvent(platform::AnalyticsEvent{"1bad", {}});  // refused, not written
        log.logEvent({"fbs_ad_impression", {{"value", 0.25}, {"currency", "USD"}}});
    }
    // A crash in the middle of the next write.
    { std::ofstream(file, std::ios::app) << R"({"name":"ads_inter_sh)"; }
    {
        // Opening the file again has to drop the half line first. Otherwise 'ads_inter_show' would
        // be joined to it and the parse below would fail.
        platform::JsonLinesAnalytics log(file, [] { return 13.0; });
        log.logEvent("ads_inter_show");
    }
    std::ifstream in(file);
    std::vector<platform::AnalyticsEvent> read;
    std::vector<double> times;
    for (std::string line; std::getline(in, line);) {
        double t = 0;
        auto event = platform::parseEventLine(line, &t);
        ASSERT_TRUE(event) << line;
        read.push_back(*event);
        times.push_back(t);
    }
    // Two events come from the first log and one from the second; the refused event and the torn
    // line leave nothing behind.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].name, "a_level_start");
    EXPECT_EQ(std::get<std::string>(read[0].params.at(0).value), "2");
    EXPECT_EQ(read[1].params.at(0).name, "value");
    // Exact equality works because 0.25 has an exact binary form.
    EXPECT_EQ(std::get<double>(read[1].params.at(0).value), 0.25);
    EXPECT_EQ(read[1].params.at(1).name, "currency");
    EXPECT_EQ(read[2].name, "ads_inter_show");
    EXPECT_EQ(times, (std::vector<double>{12.5, 12.5, 13.0}));
    std::filesystem::remove_all(dir);
}
