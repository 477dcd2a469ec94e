// The validator's read-and-reach checks on a screen in miniature: a popup card with a title and a
// button, and a voice clip. Each case breaks one thing; the report must name the file, the object
// and the field, and the screen as it is must pass.
#include "flow/reach_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_components.h"
#include "platform/util/json.h"
#include "support/content_fixture.h"

using platform::Json;

namespace {

// The constructor writes the files that stay the same, while the card is kept as JSON and written
// anew by check(). Members are public because the cases edit them through a ReachRules reference,
// which protected access from a derived test class would not allow.
class ReachRules : public testing_support::ContentTest {
public:
    ReachRules() {
        app::registerGameComponents();
        // The card's picture: flat pink, whatever the file holds.
        writePng("Art/card.png", 8, 8);
        // The reader is set for the whole program, not for one Resources, so it stays in force
        // until the destructor clears it.
        flow::setPictureReader([](const std::filesystem::path&, flow::Picture& out) {
            out.width = out.height = 2;
            const std::uint8_t pink[4] = {0xf4, 0xa6, 0xc8, 0xff};
            out.rgba.resize(16);
            // Four bytes make a pixel, so i % 4 picks the channel, and 2 by 2 pixels fill the 16
            // bytes.
            for (std::size_t i = 0; i < out.rgba.size(); ++i) out.rgba[i] = pink[i % 4];
            return true;
        });
        write("Localization/en/story01.po", "msgctxt \"story_01_1\"\nmsgid \"Hello!\"\nmsgstr \"\"\n");
        // The clip and the line above share the key story_01_1, so this voice has its text.
        writeWav("Sound/EngConversation/story_01_1", 0.1);
    }
    ~ReachRules() override { flow::setPictureReader(nullptr); }

    // The card is written first and then read through a new Resources, so an edit to card made
    // since the last call is what the rules see.
    platform::ContentErrors check() {
        write("Screens/Card.template.json", card.dump(2));
        resources.reset();
        resources = std::make_unique<platform::Resources>(engine, root);
        platform::ContentErrors errors;
        flow::checkReachRules(*resources, errors);
        return errors;
    }
    void writeVoice(const std::string& key) { writeWav("Sound/EngConversation/" + key, 0.1); }
    // Both accessors go by position in children. Appending an object, as the pink band case does,
    // leaves them valid; putting one in front would not.
    Json& button() { return card["children"][1]; }
    Json& title() { return card["children"][0]; }

    // Bad JSON is reported as a failure and replaced by an empty object, so the caller never reads
    // a missing value.
    static Json parsed(std::string_view text) {
        std::string error;
        auto json = platform::parseJson(text, error);
        EXPECT_TRUE(json) << error;
        return json.value_or(Json::object());
    }

    // These values pass the rules the cases break: text of 60 units where 32 is the floor, and a
    // button of 130 by 130.
    Json card = parsed(R"({"name": "Card", "rect": {"sizeDelta": [860, 900]},
        "components": [{"type": "Image", "sprite": "Art/card"}],
        "children": [
            {"name": "Title", "rect": {"sizeDelta": [560, 80], "anchoredPosition": [0, 380]},
             "components": [{"type": "Text", "text": "Settings", "fontSize": 60, "color": "#4a1d3cff"}]},
            {"name": "Close", "rect": {"sizeDelta": [130, 130], "anchoredPosition": [380, 400]},
             "components": [{"type": "Image", "color": "#ffffffff"}, {"type": "UIButton"}]}
        ]})");
};

TEST_F(ReachRules, TheScreenAsItIsPasses) {
    const platform::ContentErrors errors = check();
    for (const auto& e : errors) ADD_FAILURE() << e.file << ": " << e.object << ": " << e.field << ": " << e.message;
}

TEST_F(ReachRules, EachFaultIsNamedByFileObjectAndField) {
    struct Case {
        const char* name;
        std::function<void(ReachRules&)> breakIt;
        const char* file;
        const char* object;
        const char* field;
    };
    const Case cases[] = {
        {"a 40-unit button", [](ReachRules& t) { t.button()["rect"]["sizeDelta"] = {40, 40}; },
         "Screens/Card.template.json", "Close", "UIButton rect.sizeDelta"},
        {"a button wide enough but too low", [](ReachRules& t) { t.button()["rect"]["sizeDelta"] = {300, 100}; },
         "Screens/Card.template.json", "Close", "UIButton rect.sizeDelta"},
        {"grey text on the pink card", [](ReachRules& t) { t.title()["components"][0]["color"] = "#a0a0a0ff"; },
         "Screens/Card.template.json", "Title", "Text.color"},
        {"grey text on a pink band", [](ReachRules& t) {
             // The band is an object of its own with a text inside it, so the report has to give
             // the path below the root, Band/Say, and not just the name.
             t.card["children"].push_back(parsed(R"({"name": "Band", "rect": {"sizeDelta": [700, 120]},
                 "components": [{"type": "Image", "color": "#f4a6c8ff", "receivesTouches": false}],
                 "children": [{"name": "Say", "rect": {"sizeDelta": [600, 80]},
                     "components": [{"type": "Text", "text": "Hi", "fontSize": 40, "color": "#9a9a9aff"}]}]})"));
         },
         "Screens/Card.template.json", "Band/Say", "Text.color"},
        {"text under 32 units", [](ReachRules& t) { t.title()["components"][0]["fontSize"] = 24; },
         "Screens/Card.template.json", "Title", "Text.fontSize"},
        {"a voice without text", [](ReachRules& t) { t.writeVoice("story_01_9"); },
         "Sound/EngConversation/story_01_9", "", "voice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A full copy taken before the edit, so each case starts from the passing card and breaks
        // one thing only.
        const Json kept = card;
        c.breakIt(*this);
        const platform::ContentErrors errors = check();
        // Exactly one error: a case that also trips another rule fails. The assertion ends the
        // test at once, because errors[0] does not exist in an empty list.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, c.file);
        EXPECT_EQ(errors[0].object, c.object);
        EXPECT_EQ(errors[0].field, c.field);
        card = kept;
        // Only the voice case writes this clip; in the others there is nothing to remove and the
        // call does no harm. Left in place, it would add a second error to any case placed after
        // it.
        std::filesystem::remove(root / "Sound/EngConversation/story_01_9.wav");
    }
}

TEST(Contrast, MatchesTheKnownRatios) {
    // The ratio is (lighter + 0.05) / (darker + 0.05): black on white gives 1.05 / 0.05 = 21, and
    // equal colours give 1. Channels run from 0 to 1, hence the division by 255 for the grey.
    EXPECT_NEAR(flow::contrastRatio(0, 0, 0, 1, 1, 1), 21, 0.01);
    EXPECT_NEAR(flow::contrastRatio(1, 1, 1, 1, 1, 1), 1, 0.001);
    // #767676 on white is the lightest grey that passes 4.5:1.
    EXPECT_NEAR(flow::contrastRatio(0x76 / 255.f, 0x76 / 255.f, 0x76 / 255.f, 1, 1, 1), 4.54, 0.02);
}

}  // namespace
