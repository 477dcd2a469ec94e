/*
 * Loads object trees from JSON template files and checks the path from text to live objects and
 * back: parsing, nested placements with overrides, references between objects, shared assets in
 * the cache, and cloning into the running engine. Loaded templates stay dormant, and play happens
 * on clones. Bad content is collected as errors that name file, object and field, including errors
 * from templates placed inside others. Nesting limits and user-defined record fields are covered
 * at the end.
 */
#include "platform/content/template_asset.h"

#include <gtest/gtest.h>

#include "platform/scene/camera.h"
#include "platform/content/component_registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/skeleton_view.h"
#include "platform/scene/widgets.h"
#include "support/content_fixture.h"
#include "support/sample_skeleton.h"

using namespace platform;
using testing_support::ContentTest;

namespace {

// A speech bubble placed twice by the level below, once with its text and tail overridden.
const char* kBubble = R"({
  "name": "Bubble",
  "rect": {
    "sizeDelta": [400, 200]
  },
  "components": [
    {
      "type": "Image",
      "sprite": "ui/bubble"
    }
  ],
  "children": [
    {
      "name": "Label",
      "rect": {},
      "components": [
        {
          "type": "Text",
          "text": "..."
        }
      ]
    },
    {
      "name": "Tail",
      "position": [0, -110, 0],
      "components": [
        {
          "type": "Image",
          "color": "#ffffffcc"
        }
      ]
    }
  ]
}
)";

// Compared character by character with what the writer produces, as is the bubble above, so key
// order, indentation and the final newline matter. The camera follows "Stage/Character", which
// comes later in the file, so references can be resolved only once the whole tree exists.
const char* kLevel = R"({
  "name": "Level_1",
  "children": [
    {
      "name": "Shot",
      "components": [
        {
          "type": "VirtualCamera",
          "orthographicSize": 700,
          "follow": "Stage/Character"
        },
        {
          "type": "Image",
          "enabled": false
        }
      ]
    },
    {
      "name": "Stage",
      "layer": 8,
      "rotation": [0, 0, 45],
      "children": [
        {
          "name": "Character",
          "active": false,
          "scale": [0.8, 0.8, 1]
        }
      ]
    },
    {
      "template": "Shared/Bubble",
      "name": "Hello",
      "rect": {
        "anchoredPosition": [0, 300]
      },
      "overrides": [
        {
          "object": "Label",
          "type": "Text",
          "field": "text",
          "value": "Hello!"
        },
        {
          "object": "Tail",
          "field": "active",
          "value": false
        }
      ]
    },
    {
      "template": "Shared/Bubble",
      "name": "Bubble"
    },
    {
      "name": "Book",
      "components": [
        {
          "type": "SkeletonView",
          "asset": "Skeleton/Girl",
          "skinName": "Dress2",
          "startingAnimation": "Begin",
          "startingLoop": false
        }
      ]
    }
  ]
}
)";

// Each test starts with the same four files: the picture, the bubble, the level that places the
// bubble twice, and the skeleton.
class Templates : public ContentTest {
protected:
    Templates() {
        // The size differs from the bubble's 400 by 200 rectangle, so a sprite size of 64 by 32
        // must come from the picture itself.
        writePng("ui/bubble.png", 64, 32);
        write("Shared/Bubble.template.json", kBubble);
        write("Levels/Level_1.template.json", kLevel);
        write("Skeleton/Girl.skeleton.json", testing_support::kSampleSkeleton);
    }
};

TEST_F(Templates, HandWrittenTemplateLoadsAndWritesBackUnchanged) {
    auto level = resources->load<Template>("Levels/Level_1");
    ASSERT_TRUE(level && level->root());
    const Object& root = *level->root();
    EXPECT_FALSE(root.activeInHierarchy()) << "templates stay dormant";

    const Object* hello = root.find("Hello");
    ASSERT_TRUE(hello);
    // The tree remembers which template a child was placed from, which allows it to be written
    // back as a placement with overrides instead of in full.
    EXPECT_EQ(hello->templateSource(), "Shared/Bubble");
    EXPECT_EQ(hello->find("Label")->getComponent<Text>()->text, "Hello!");
    EXPECT_FALSE(hello->find("Tail")->activeSelf());
    // The second placement keeps the template's own text, so overrides on the first one do not
    // leak into the shared bubble.
    EXPECT_EQ(root.find("Bubble")->find("Label")->getComponent<Text>()->text, "...");
    auto* image = hello->getComponent<Image>();
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->size, Vec2(64, 32));
    EXPECT_EQ(root.find("Bubble")->getComponent<Image>()->sprite, image->sprite) << "assets are shared";

    ContentErrors errors;
    EXPECT_EQ(writeJson(writeObjectTree(root, *resources, "Level_1", errors)), kLevel);
    EXPECT_TRUE(errors.empty()) << errors.front().describe();
    errors.clear();
    // Written as the root, the placed bubble comes out in full and not as a reference. Only this
    // placement can match the file, since the other one carries overrides.
    EXPECT_EQ(writeJson(writeObjectTree(*root.find("Bubble"), *resources, "Bubble", errors)), kBubble);
}

TEST_F(Templates, CloneRunsAndItsReferencesPointIntoTheClone) {
    auto level = resources->load<Template>("Levels/Level_1");
    Object& play = engine.instantiate(*level->root());
    EXPECT_TRUE(play.activeInHierarchy());
    auto* shot = play.find("Shot")->getComponent<VirtualCamera>();
    ASSERT_TRUE(shot->follow);
    // "Character" is authored inactive, and find still reaches it. The clone's camera must follow
    // the clone's own object, while the template's camera keeps pointing into the template.
    EXPECT_EQ(shot->follow.get(), play.find("Stage/Character"));
    EXPECT_EQ(level->root()->find("Shot")->getComponent<VirtualCamera>()->follow.get(),
              level->root()->find("Stage/Character"));
    EXPECT_FALSE(play.find("Shot")->getComponent<Image>()->enabled()) << "authored switched off";
    EXPECT_EQ(play.find("Stage")->layer(), 8);
    EXPECT_FLOAT_EQ(play.find("Stage")->localEulerAngles().z, 45);

    auto* book = play.find("Book")->getComponent<SkeletonView>();
    ASSERT_TRUE(book->asset);
    EXPECT_EQ(book->currentAnimation(), "Begin") << "the clone starts its animation";
    bool ended = false;
    book->setAnimation(0, "End", false).onComplete([&] { ended = true; });
    // Enough frames for "End" to finish; the callback proves that the engine's frames drive the
    // clone's view.
    run.runFrames(20);
    EXPECT_TRUE(ended);
    EXPECT_EQ(level->root()->find("Book")->getComponent<SkeletonView>()->currentAnimation(), "")
        << "the template itself never plays";
}

TEST_F(Templates, ReleasingUnusedAssetsGoesThroughTemplatesToTheirSprites) {
    auto level = resources->load<Template>("Levels/Level_1");
    Object& play = engine.instantiate(*level->root());
    // Drops the test's own hold on the level, which would otherwise count as a use and keep it in
    // the cache.
    level.reset();
    // The bubble is held by the level, so it becomes unused only when the level goes. One call has
    // to follow that through. Of four cached assets, the sprite and the skeleton remain because
    // the clone uses them.
    EXPECT_EQ(resources->releaseUnused(), 2u)
        << "the level and the bubble; the clone still holds sprite and skeleton";
    EXPECT_EQ(resources->cachedCount(), 2u);
    engine.destroy(play);
    // The frame lets the destroyed clone go before the release. Its sprite and skeleton then have
    // no user left, and the cache empties.
    run.runFrames(1);
    EXPECT_EQ(resources->releaseUnused(), 2u);
    EXPECT_EQ(resources->cachedCount(), 0u);
}

// A template read for its records: a browser may not have its pictures yet.
TEST_F(Templates, ReadForItsDataATemplateNeedsNoneOfItsArtAndKeepsEverythingElse) {
    // The fixture has already written the art, so it is taken away again before anything is
    // loaded; root is the fixture's content folder here.
    std::filesystem::remove(root / "ui/bubble.png");
    std::filesystem::remove(root / "Skeleton/Girl.skeleton.json");
    ContentErrors errors;
    // The error list must stay empty although sprite and skeleton are missing, since this kind of
    // load does not try to open them.
    auto data = resources->load<TemplateData>("Levels/Level_1", &errors);
    ASSERT_TRUE(data && data->root());
    EXPECT_TRUE(errors.empty()) << errors.front().describe();
    const Object& level = *data->root();
    const Object* hello = level.find("Hello");
    ASSERT_TRUE(hello && hello->find("Label") && hello->find("Tail"));
    EXPECT_EQ(hello->find("Label")->getComponent<Text>()->text, "Hello!") << "the placement's overrides";
    EXPECT_FALSE(hello->find("Tail")->activeSelf());
    EXPECT_FALSE(hello->getComponent<Image>()->sprite) << "asset links stay empty";
    const auto* book = level.find("Book")->getComponent<SkeletonView>();
    EXPECT_FALSE(book->asset);
    // The skin name is a plain field rather than an asset link, so it is kept.
    EXPECT_EQ(book->skinName, "Dress2");
    EXPECT_EQ(level.find("Shot")->getComponent<VirtualCamera>()->follow.get(), level.find("Stage/Character"))
        << "references resolve";

    ContentErrors full;
    // The same path is read again as a full template. The data read must not answer for it, or the
    // missing art would go unreported. The result is not kept, so it does not hold anything in the
    // cache for the count below.
    resources->load<Template>("Levels/Level_1", &full);
    EXPECT_FALSE(full.empty()) << "read whole, the missing art is a problem";
    // The objects looked at above belong to this data, so their pointers must not be used from
    // here on.
    data.reset();
    resources->releaseUnused();
    EXPECT_EQ(resources->cachedCount(), 0u) << "the data read goes as the template does";
}

// One broken template and the first error it should give. Object and field are compared whole.
struct BadContent {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* json;
    // Path from the template's root object, root name included, as in "A/S".
    const char* object;
    const char* field;
    const char* message;  // a part of it
};

// Found by GoogleTest through the namespace of BadContent, so it has to stay in the same one.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadContent& bad, std::ostream* os) {
    *os << bad.name;
}

class TemplateErrors : public ContentTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(TemplateErrors, NameTheFileTheObjectAndTheField) {
    const BadContent& bad = GetParam();
    // Helpers for the cases that place another template: "Self" places itself at its root, and
    // "Good" loads without trouble, so the overrides put on it are the sole mistake.
    write("Self.template.json", R"({"template": "Self"})");
    write("Good.template.json", R"({"name": "G"})");
    write("Bad.template.json", bad.json);
    ContentErrors errors;
    resources->load<Template>("Bad", &errors);
    ASSERT_FALSE(errors.empty());
    // The first error has to be the expected one; later ones are not looked at.
    const ContentError& e = errors.front();
    // For a placement that fails, the file to name is the one holding the placement, so the cycle
    // case reports "Bad" and not "Self".
    EXPECT_NE(e.file.find("Bad.template.json"), std::string::npos) << e.describe();
    EXPECT_EQ(e.object, bad.object) << e.describe();
    EXPECT_EQ(e.field, bad.field) << e.describe();
    EXPECT_NE(e.message.find(bad.message), std::string::npos) << e.describe();
}

// The number cases are valid JSON that does not fit the field: 1e300 is beyond a float's range of
// about 3.4e38, and 3000000000 is above the integer limit of 2147483647. Mistakes in an override
// are reported at the placed object with the override's index, such as "overrides[0].object". The
// function at the end turns each case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrors,
    ::testing::Values(
        BadContent{"UnknownType",
                   R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Wobble"}]}]})", "A/B",
                   "Wobble", "unknown component type"},
        BadContent{"UnknownField",
                   R"({"name": "A", "components": [{"type": "Image", "colour": "#ffffffff"}]})", "A",
                   "Image.colour", "unknown field"},
        BadContent{"WrongType", R"({"name": "A", "components": [{"type": "Text", "fontSize": "big"}]})", "A",
                   "Text.fontSize", "expected a number"},
        BadContent{"MissingReference",
                   R"({"name": "A", "components": [{"type": "VirtualCamera", "follow": "Nobody"}]})", "A",
                   "VirtualCamera.follow", "no object 'Nobody'"},
        BadContent{"MissingSprite",
                   R"({"name": "A", "components": [{"type": "Image", "sprite": "ui/none"}]})", "A",
                   "Image.sprite", "cannot load sprite 'ui/none'"},
        BadContent{"EscapingPath",
                   R"({"name": "A", "components": [{"type": "Image", "sprite": "../etc/x"}]})", "A",
                   "Image.sprite", "not a resource path"},
        BadContent{"UnknownKey", R"({"name": "A", "colour": 1})", "A", "colour", "unknown key"},
        BadContent{"Cycle", R"({"name": "A", "children": [{"template": "Self", "name": "S"}]})", "A/S",
                   "template", "places itself"},
        BadContent{"MissingNestedTemplate", R"({"name": "A", "children": [{"template": "B2", "name": "S"}]})",
                   "A/S", "template", "cannot load template 'B2'"},
        BadContent{"FloatInAnIntegerField", R"({"name": "A", "layer": 1e300})", "A", "layer",
                   "expected an integer"},
        BadContent{"IntegerBeyondItsField", R"({"name": "A", "layer": 3000000000})", "A", "layer",
                   "expected an integer from -2147483648 to 2147483647"},
        BadContent{"FloatOutOfRangeOfAFloat", R"({"name": "A", "position": [1e300, 0, 0]})", "A", "position",
                   "expected [x, y, z]"},
        BadContent{"OverrideObjectOfTheWrongType",
                   R"({"name": "A", "children": [{"template": "Good", "name": "S", "overrides": [
                       {"object": 5, "field": "active", "value": false}]}]})",
                   "A/S", "overrides[0].object", "expected an object path"},
        BadContent{"OverrideOfMissingObject",
                   R"({"name": "A", "children": [{"template": "Good", "name": "S", "overrides": [
                       {"object": "Nope", "type": "Text", "field": "text", "value": "x"}]}]})",
                   "A/S", "overrides[0]", "no object 'Nope'"}),
    [](const auto& info) { return std::string(info.param.name); });

// What is wrong inside a placed template reaches whoever loads the outer one, and a later direct
// load of the inner one from the cache still hears of it.
TEST_F(Templates, ErrorsInsidePlacedTemplatesReachEveryReport) {
    struct Case {
        const char* name;
        const char* inner;
        const char* message;
    };
    // The last two are cycles of different length: the inner template places itself directly, or
    // by way of "Other", which places it back.
    const Case cases[] = {
        {"WrongFieldType", R"({"name": "I", "components": [{"type": "Text", "fontSize": "big"}]})",
         "expected a number"},
        {"UnknownComponent", R"({"name": "I", "components": [{"type": "Wobble"}]})", "unknown component type"},
        {"UnknownField", R"({"name": "I", "components": [{"type": "Image", "colour": "#fff"}]})",
         "unknown field"},
        {"MissingSprite", R"({"name": "I", "components": [{"type": "Image", "sprite": "ui/none"}]})",
         "cannot load sprite"},
        {"PlacesItself", R"({"name": "I", "children": [{"template": "Inner", "name": "Again"}]})",
         "places itself"},
        {"TwoTemplateCycle", R"({"name": "I", "children": [{"template": "Other", "name": "O"}]})",
         "places itself"},
    };
    // Written once for the two-template cycle. In the other cases nothing places it, so it is
    // never read.
    write("Other.template.json", R"({"name": "O", "children": [{"template": "Inner", "name": "Back"}]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("Inner.template.json", c.inner);
        write("Outer.template.json", R"({"name": "Outer", "children": [{"template": "Inner", "name": "In"}]})");
        // Looks through the whole list, as the report may hold further errors and their order does
        // not matter here.
        auto has = [&](const ContentErrors& errors) {
            for (const ContentError& e : errors)
                if (e.message.find(c.message) != std::string::npos) return true;
            return false;
        };
        ContentErrors outer;
        // Unlike a file that cannot be built at all, a broken inner template still leaves the
        // outer one usable, so the result is not null.
        EXPECT_TRUE(resources->load<Template>("Outer", &outer)) << "the outer template still builds";
        EXPECT_TRUE(has(outer));
        ContentErrors direct;
        // The inner template was read while loading the outer one. Its errors have to be kept
        // along with the cached result, or this list would be empty.
        resources->load<Template>("Inner", &direct);
        EXPECT_TRUE(has(direct)) << "from the cache too";
        // The next round writes other content under the same names. Without this the cache would
        // answer with the old templates.
        resources->releaseUnused();
    }
}

TEST_F(Templates, NestingIsBoundedAndReportedNotASegfault) {
    // One file 20,000 objects deep, and a chain of files each placing the next.
    std::string deep;
    // Each round opens an object and a list, and the matching loop below closes both, so the text
    // is valid JSON and its depth is the one thing wrong with it.
    for (int i = 0; i < 20000; ++i) deep += R"({"name": "N", "children": [)";
    deep += R"({"name": "Leaf"})";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    write("Deep.template.json", deep);
    ContentErrors errors;
    // Depth within a single file makes the whole load fail, so null is expected here.
    EXPECT_FALSE(resources->load<Template>("Deep", &errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().message.find("nested deeper than"), std::string::npos) << errors.front().describe();

    // Eight files more than the limit, so the chain passes it even if the limit is changed. The
    // message below is searched with a literal 32 and would have to be changed along with it.
    const int chain = int(Resources::kMaxNesting) + 8;
    for (int i = 0; i < chain; ++i)
        write("Chain/T" + std::to_string(i) + ".template.json",
              R"({"name": "T", "children": [{"template": "Chain/T)" + std::to_string(i + 1) + R"(", "name": "C"}]})");
    // Ends the chain with a real file, so that a missing template cannot be the reason for an
    // error.
    write("Chain/T" + std::to_string(chain) + ".template.json", R"({"name": "End"})");
    errors.clear();
    resources->load<Template>("Chain/T0", &errors);
    bool limited = false;
    // The limit is hit far down the chain, and the report may hold other errors as well, so all of
    // them are searched.
    for (const ContentError& e : errors) limited = limited || e.message.find("more than 32 deep") != std::string::npos;
    EXPECT_TRUE(limited);
}

}  // namespace

namespace {

// A plain struct that can be stored in a component field. Its static members tell the reader and
// the writer how to treat it, so no parsing code is needed here.
struct Price {
    // Shows up in messages in front of the member's name, as in "Price.coins: expected".
    static constexpr const char* recordName = "Price";
    // The template below uses 250 and 5, so a value that was not read would show up as this
    // default.
    int coins = 100;
    std::string label;
    // Pairs each JSON key with its member. A member left out here would be neither read nor
    // written, and the test's text lists the keys in this order.
    static constexpr auto fields() {
        return std::tuple{field("coins", &Price::coins), field("label", &Price::label)};
    }
};

// Carries a record both singly and in a list, so that both forms of field are read and written.
class PriceTag : public ComponentOf<PriceTag> {
public:
    Price price;
    std::vector<Price> extras;
    const char* typeName() const override { return "PriceTag"; }
};

TEST_F(Templates, RecordFieldsUseTheirJsonFormAndReportBadValuesWhereTheyAre) {
    // Has to come before the first load, since a template naming an unregistered type is reported
    // as an unknown component type. The registry is one shared instance, not part of the fixture.
    ComponentRegistry::instance()
        .add<PriceTag>("PriceTag")
        .field("price", &PriceTag::price)
        .field("extras", &PriceTag::extras);
    // In the writer's own form, as it is compared whole further down. The empty label equals the
    // member's default and is still written, so records keep all their listed keys.
    const char* text = R"({
  "name": "Card",
  "components": [
    {
      "type": "PriceTag",
      "price": {
        "coins": 250,
        "label": "Gown"
      },
      "extras": [
        {
          "coins": 5,
          "label": ""
        }
      ]
    }
  ]
}
)";
    write("Card.template.json", text);
    write("BadCard.template.json",
          R"({"name": "Card", "components": [{"type": "PriceTag", "price": {"coins": "lots"}}]})");
    auto card = resources->load<Template>("Card");
    ASSERT_TRUE(card);
    auto* tag = card->root()->getComponent<PriceTag>();
    EXPECT_EQ(tag->price.coins, 250);
    // Stops the test before the subscript below if the list was not read.
    ASSERT_EQ(tag->extras.size(), 1u);
    EXPECT_EQ(tag->extras[0].coins, 5);
    ContentErrors errors;
    EXPECT_EQ(writeJson(writeObjectTree(*card->root(), *resources, "Card", errors)), text);

    // The list is reused from the write above, so the count of one also relies on that write
    // having reported nothing.
    resources->load<Template>("BadCard", &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].object, "Card");
    // The field path stops at the component's field; which member of the record is wrong is told
    // by the message.
    EXPECT_EQ(errors[0].field, "PriceTag.price");
    EXPECT_NE(errors[0].message.find("Price.coins: expected"), std::string::npos) << errors[0].describe();
}

}  // namespace
