/*
 * Checks how tagged text is measured, typed out letter by letter and split into styled runs.
 * visibleLength gives the count of characters outside tags, and typewriterText cuts the text at
 * such a count, so the two must agree on what a tag is. With scrambling on, the characters not yet
 * revealed become random digits drawn from a state that the caller owns and passes in again for
 * each frame. splitRichText turns the same markup into runs of text that each carry one style.
 */
#include "platform/assets/rich_text.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace platform {
namespace {

// Typewriter output without scrambling. The seed is a throwaway, since the plain cut draws no
// digits.
std::string plain(std::string_view full, std::size_t shown) {
    std::uint32_t rng = 1;
    return typewriterText(full, shown, false, rng);
}

TEST(VisibleLength, CountsCodePointsButNotTags) {
    struct Case {
        const char* text;
        std::size_t expected;
    };
    // In "<<b>>" the first '<' meets another '<' before any '>' and counts as text, <b> is a tag,
    // and the last '>' is text again, which makes 2. A '<' followed by a space, a digit or '>'
    // opens no tag either, while "</>" is taken as one and counts 0.
    const Case cases[] = {
        {"", 0},
        {"hello", 5},
        {"<b>hi</b>", 2},
        {"<color=#ff0000>Red <color=#00ff00>green</color></color>", 9},
        {"<size=40>Big</size>", 3},
        {"</>", 0},
        {"h\xC3\xA9llo", 5},              // é
        {"\xE6\x97\xA5\xE6\x9C\xAC", 2},  // 日本
        {"\xF0\x9F\x98\x80!", 2},         // emoji + !
        {"<b>\xC3\xA9</b>\xF0\x9F\x98\x80", 2},
        {"a < b", 5},
        {"x<y", 3},  // never closed
        {"<<b>>", 2},
        {"<a <b>x",
         4},  // the first '<' never closes before the next one opens  // lone '<', a tag, a lone '>'
        {"<>", 2},
        {"1 < 2 > 0", 9},  // content starts with a space
        {"<3>", 3},        // content starts with a digit
        {"a<b>c", 2},
        {"\xFF\x80", 2},    // garbage bytes still count, one each
        {"ab\xE6\x97", 3},  // truncated sequence at the end
    };
    for (const Case& c : cases) EXPECT_EQ(visibleLength(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Typewriter, CutsNestedColoursCleanly) {
    const std::string full = "<color=#ff0000>Red <color=#00ff00>green</color> back</color>!";
    struct Case {
        std::size_t shown;
        const char* expected;
    };
    // The text has 15 visible characters: "Red " is 4, "green" 5, " back" 5 and "!" 1. A closing
    // tag comes along with the last letter before it, as at 9 and 14, while an opening tag waits
    // for the first letter after it. Counts beyond 15 give the whole text.
    const Case cases[] = {
        {0, ""},
        {2, "<color=#ff0000>Re"},
        {4, "<color=#ff0000>Red "},  // the inner colour opens only with its first letter
        {5, "<color=#ff0000>Red <color=#00ff00>g"},
        {9, "<color=#ff0000>Red <color=#00ff00>green</color>"},
        {14, "<color=#ff0000>Red <color=#00ff00>green</color> back</color>"},
        {15, full.c_str()},
        {1000, full.c_str()},
    };
    for (const Case& c : cases) EXPECT_EQ(plain(full, c.shown), c.expected) << "shown=" << c.shown;
}

// After the last shown letter the closing tags that follow directly are taken too, but the first
// opening tag ends that run. Even the empty <b></b> pair stays back until c is shown.
TEST(Typewriter, ClosingRunStopsAtTheNextOpeningTag) {
    EXPECT_EQ(plain("<color=#f00>ab</color><b></b>c", 2), "<color=#f00>ab</color>");
    EXPECT_EQ(plain("<b><i>ab</i></b><size=40>c</size>", 2), "<b><i>ab</i></b>");
}

TEST(Typewriter, NeverSplitsATagOrACharacter) {
    const char* texts[] = {
        "<color=#ff0000>Red <color=#00ff00>green</color> back</color>!",
        "<b>h\xC3\xA9llo</b> \xF0\x9F\x98\x80 <size=40>\xE6\x97\xA5\xE6\x9C\xAC</size>",
        "a < b <b>bold</b> <<i>x</i>> 1<2",
    };
    // Every cut of each text is checked, from nothing up to the whole, so the rules hold between
    // the hand-picked counts as well.
    for (std::string_view full : texts) {
        const std::size_t total = visibleLength(full);
        std::string previous;
        for (std::size_t shown = 0; shown <= total; ++shown) {
            const std::string out = plain(full, shown);
            SCOPED_TRACE(testing::Message() << '"' << full << "\" shown=" << shown << " -> \"" << out << '"');
            // The output must be an exact prefix of the full text. This is an ASSERT because the
            // checks below use out.size() as a position in full.
            ASSERT_EQ(full.substr(0, out.size()), out);
            // A half tag would read as visible text and push this over.
            EXPECT_EQ(visibleLength(out), shown);
            if (out.size() < full.size()) {
                // UTF-8 continuation bytes have 10 as their top two bits. If the first byte left
                // out is one, such as 0xA9 (0xA9 & 0xC0 is 0x80), the cut fell inside a character;
                // a lead byte such as 0xC3 gives 0xC0 and passes.
                EXPECT_NE(static_cast<unsigned char>(full[out.size()]) & 0xC0, 0x80) << "split UTF-8";
            }
            // Each step must extend the one before it. At shown 0 previous is empty, so the first
            // comparison holds trivially.
            EXPECT_EQ(out.substr(0, previous.size()), previous) << "typing went backwards";
            previous = out;
        }
    }
}

TEST(Typewriter, MultiByteCharactersAreRevealedWhole) {
    const std::string full = "<b>h\xC3\xA9llo</b> \xF0\x9F\x98\x80";
    // Two characters take three bytes here, as é is two bytes long.
    EXPECT_EQ(plain(full, 2), "<b>h\xC3\xA9");
    EXPECT_EQ(plain(full, 5), "<b>h\xC3\xA9llo</b>");
    EXPECT_EQ(plain(full, 6), "<b>h\xC3\xA9llo</b> ");
    EXPECT_EQ(plain(full, 7), full);
}

TEST(Typewriter, LoneAngleBracketIsJustACharacter) {
    EXPECT_EQ(plain("a < b<b>!</b>", 3), "a <");
    // The lone '<' is the third of the five characters before the tag, so 5 ends at b and leaves
    // <b> for the next step.
    EXPECT_EQ(plain("a < b<b>!</b>", 5), "a < b");
    EXPECT_EQ(plain("a < b<b>!</b>", 6), "a < b<b>!</b>");
    EXPECT_EQ(plain("<<b>x</b>", 1), "<");
    EXPECT_EQ(plain("<<b>x</b>", 2), "<<b>x</b>");
}

TEST(TypewriterScramble, RollsDigitsInPlaceOfUnrevealedText) {
    struct Case {
        const char* full;
        std::size_t shown;
        const char* pattern;
    };
    // Each hidden character becomes one digit, spaces included, and tags stay where they are.
    // "Score 1234" with 7 shown keeps "Score 1" and rolls 3 digits; é or an emoji rolls a single
    // digit, however many bytes it has.
    const Case cases[] = {
        {"<b>Score</b> 1234", 0, "<b>[0-9]{5}</b>[0-9]{5}"},
        {"<b>Score</b> 1234", 3, "<b>Sco[0-9]{2}</b>[0-9]{5}"},
        {"<b>Score</b> 1234", 7, "<b>Score</b> 1[0-9]{3}"},
        {"<color=#ff0000>a<size=40>bc</size></color>d", 1,
         "<color=#ff0000>a<size=40>[0-9]{2}</size></color>[0-9]"},
        {"<i>h\xC3\xA9llo</i>", 1, "<i>h[0-9]{4}</i>"},
        {"x \xF0\x9F\x98\x80 < y", 2, "x [0-9]{5}"},
    };
    for (const Case& c : cases) {
        std::uint32_t rng = 12345;
        const std::string out = typewriterText(c.full, c.shown, true, rng);
        EXPECT_TRUE(std::regex_match(out, std::regex(c.pattern)))
            << '"' << c.full << "\" -> \"" << out << '"';
        // The visible length stays that of the full text at each step of the reveal.
        EXPECT_EQ(visibleLength(out), visibleLength(c.full));
        // Each case hides at least one character, so the state must have moved on.
        EXPECT_NE(rng, 12345u);
    }
}

TEST(TypewriterScramble, IsDeterministicPerSeedAndKeepsRolling) {
    const std::string full = "<size=40>0000000000000000</size>";
    // Two states with the same seed: equal output and equal end states show that nothing but the
    // state passed in feeds the digits.
    std::uint32_t a = 777, b = 777;
    const std::string first = typewriterText(full, 0, true, a);
    EXPECT_EQ(typewriterText(full, 0, true, b), first);
    EXPECT_EQ(a, b);

    // Successive frames from one state differ, and over time every digit turns up.
    const std::string second = typewriterText(full, 0, true, a);
    EXPECT_NE(second, first);
    std::set<char> digits;
    // Twenty frames of 16 digits make 320 rolls, plenty for all ten digits to turn up.
    for (int frame = 0; frame < 20; ++frame) {
        for (char ch : typewriterText(full, 0, true, a)) {
            if (ch >= '0' && ch <= '9') digits.insert(ch);
        }
    }
    EXPECT_EQ(digits.size(), 10u);
}

// Zero is a valid seed: the first call must already move the state off zero, and the next call
// must roll something else.
TEST(TypewriterScramble, ZeroSeedStillRolls) {
    std::uint32_t rng = 0;
    const std::string first = typewriterText("abcdefgh", 0, true, rng);
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9]{8}"))) << first;
    EXPECT_NE(rng, 0u);
    EXPECT_NE(typewriterText("abcdefgh", 0, true, rng), first);
}

TEST(TypewriterScramble, LeavesStateAloneWhenNothingIsDrawn) {
    const std::string full = "<b>done</b>";
    std::uint32_t rng = 99;
    // All 4 letters are shown, so nothing is left to roll. The next call hides two letters but has
    // scrambling off, and the state stays at 99 through both.
    EXPECT_EQ(typewriterText(full, 4, true, rng), full);
    EXPECT_EQ(typewriterText(full, 2, false, rng), "<b>do");
    EXPECT_EQ(rng, 99u);
}

}  // namespace
}  // namespace platform

TEST(RichRuns, TagsStyleTheRunsAndCloseInNestingOrder) {
    using platform::Color, platform::TextRun, platform::TextStyle, platform::splitRichText;
    std::vector<TextRun> runs;
    // Nested tags add to the style around them, so coins is both bold and red. The empty <i></i>
    // yields no run, which leaves six.
    splitRichText("Buy <color=#ff0000>100 <b>coins</b></color> <size=30>now</size><i></i>!", {}, true, runs);
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "Buy ");
    EXPECT_EQ(runs[1].text, "100 ");
    EXPECT_EQ(runs[1].style.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].text, "coins");
    EXPECT_TRUE(runs[2].style.bold);
    EXPECT_EQ(runs[2].style.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[3].text, " ");
    EXPECT_EQ(runs[3].style, TextStyle{}) << "back to the base style";
    EXPECT_EQ(runs[4].text, "now");
    EXPECT_FLOAT_EQ(runs[4].style.size, 30);
    EXPECT_EQ(runs[5].text, "!");

    splitRichText("a <b>b", {}, false, runs);
    // The vector still held six runs from the call above, so a size of 1 also shows that each call
    // replaces its contents.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "a <b>b") << "plain labels show tags as text";
    splitRichText("1 < 2 </b> <wobble>x", {}, true, runs);
    // Dropped tags do not split the text: the pieces around them have the same style and join into
    // one run, with both spaces around </b> kept.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "1 < 2  x") << "a stray closing tag and unknown tags are dropped";
}
