/*
 * Tests how a skeleton is built from JSON and then looked up by name. The error tests patch a
 * small valid skeleton or pass hopeless input, and check both the returned asset and the list of
 * collected errors: a bad entry is reported and skipped, while input without a usable bone gives
 * null. The last test uses the shared sample skeleton to check name order, skin fallback and
 * derived values.
 */
#include "platform/assets/skeleton_asset.h"

#include <gtest/gtest.h>

#include "support/sample_skeleton.h"

using namespace platform;

namespace {

// The smallest usable skeleton; each error case patches it.
const char* kBase = R"({
  "bones": [{ "name": "root" }],
  "slots": [{ "name": "s", "bone": "root", "attachment": "a" }],
  "skins": { "default": { "s": { "a": { "image": "Img/a", "width": 10, "height": 10 } } } },
  "animations": { "Pick": { "bones": { "root": { "rotate": [{ "time": 0, "angle": 0 }] } } } }
})";

// The field path is compared whole, the message only as a part of the reported text, so wording
// around it may change without breaking a case.
struct ErrorCase {
    const char* patch;  // merged into kBase (lists replace whole)
    const char* field;
    const char* message;
};

// Each patch has to leave exactly one mistake. The slot and the animation in the base both refer
// to the bone "root", and a patch's list replaces the whole old list, so patches of "bones" repeat
// "root" to keep those references valid.
TEST(SkeletonAsset, EachContentErrorNamesTheFileAndFieldPath) {
    // In the second case bone 'b' does exist, but after its child 'a'. A parent has to come
    // earlier in the list, so the lookup fails just as for a name that is nowhere.
    const ErrorCase cases[] = {
        {R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "hip"}]})", "bones[1].parent",
         "no bone 'hip'"},
        {R"({"bones": [{"name": "root"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "root"}]})",
         "bones[1].parent", "no bone 'b'"},
        {R"({"bones": [{"name": "root"}, {"name": "root"}]})", "bones[1].name", "a second bone"},
        {R"({"bones": [{"name": "root", "rotation": "90"}]})", "bones[0].rotation", "expected a number"},
        {R"({"bones": [{"name": "root"}, {"x": 1}]})", "bones[1].name", "missing"},
        {R"({"slots": [{"name": "s", "bone": "hip"}]})", "slots[0].bone", "no bone 'hip'"},
        {R"({"slots": [{"name": "s", "bone": "root", "color": "#ff00"}]})", "slots[0].color", "#rrggbbaa"},
        {R"({"slots": [{"name": "s", "bone": "root", "attachment": "b"}]})", "slots[0].attachment",
         "no skin has an attachment 'b'"},
        {R"({"skins": {"Dress": {"nope": {}}}})", "skins.Dress.nope", "no slot 'nope'"},
        {R"({"skins": {"default": {"s": {"b": {"width": 10}}}}})", "skins.default.s.b.image", "missing"},
        {R"({"skins": {"default": {"s": {"b": {"image": "i", "height": -1}}}}})", "skins.default.s.b",
         "negative size"},
        {R"({"animations": {"Pick": {"bones": {"arm": {}}}}})", "animations.Pick.bones.arm", "no bone 'arm'"},
        {R"({"animations": {"Pick": {"slots": {"hat": {}}}}})", "animations.Pick.slots.hat", "no slot 'hat'"},
        {R"({"animations": {"Pick": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         "animations.Pick.bones.root.rotate[1].time", "keys out of time order (0.5 after 1)"},
        {R"({"animations": {"Pick": {"bones": {"root": {"rotate": [{"angle": 3}]}}}}})",
         "animations.Pick.bones.root.rotate[0].time", "missing"},
        {R"({"animations": {"Pick": {"bones": {"root": {"rotate": {"time": 0}}}}}})",
         "animations.Pick.bones.root.rotate", "expected a list"},
        {R"({"animations": {"Pick": {"bones": {"root": {"scale": [{"time": 0, "x": true}]}}}}})",
         "animations.Pick.bones.root.scale[0].x", "expected a number"},
        {R"({"animations": {"Pick": {"bones": {"root": {"translate": [{"time": 0, "curve": "bezier"}]}}}}})",
         "animations.Pick.bones.root.translate[0].curve", "unknown curve 'bezier'"},
        {R"({"animations": {"Pick": {"bones": {"root": {"shear": []}}}}})",
         "animations.Pick.bones.root.shear", "unknown bone timeline"},
        {R"({"animations": {"Pick": {"slots": {"s": {"attachment": [{"time": 0}]}}}}})",
         "animations.Pick.slots.s.attachment[0].name", "missing"},
        {R"({"animations": {"Pick": {"slots": {"s": {"attachment": [{"time": 0, "name": "zz"}]}}}}})",
         "animations.Pick.slots.s.attachment[0].name", "no skin has an attachment 'zz'"},
        {R"({"animations": {"Pick": {"slots": {"s": {"alpha": [{"time": 0, "value": "1"}]}}}}})",
         "animations.Pick.slots.s.alpha[0].value", "expected a number"},
        {R"({"animations": {"Pick": {"duration": -1}}})", "animations.Pick.duration", "negative duration"},
        {R"({"animations": {"Pick": []}})", "animations.Pick", "expected an object"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.patch);
        // Parsed anew for each case because merge_patch changes the document in place; otherwise
        // the mistakes of earlier cases would add up.
        Json json = Json::parse(kBase);
        json.merge_patch(Json::parse(c.patch));
        ContentErrors errors;
        auto asset = SkeletonAsset::fromJson(json, "Skeleton/Test", errors);
        EXPECT_TRUE(asset) << "a broken entry leaves the rest usable";
        // One mistake must not cause follow-on errors. A wrong count is recorded with ADD_FAILURE
        // and the loop goes on, where an ASSERT would leave the test and hide the remaining cases;
        // it also keeps errors[0] below from being read on an empty list.
        if (errors.size() != 1) {
            ADD_FAILURE() << errors.size() << " errors"
                          << (errors.empty() ? "" : ", first: " + errors[0].describe());
            continue;
        }
        EXPECT_EQ(errors[0].file, "Skeleton/Test");
        EXPECT_EQ(errors[0].field, c.field);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].describe();
    }
}

TEST(SkeletonAsset, NothingUsableGivesNull) {
    // In turn: not an object, no bone list, an empty bone list, and a list whose single bone has
    // no name and so leaves nothing to build on.
    for (const char* text : {R"([1, 2])", R"({"slots": []})", R"({"bones": []})", R"({"bones": [{}]})"}) {
        ContentErrors errors;
        EXPECT_EQ(SkeletonAsset::fromJson(Json::parse(text), "Skeleton/Bad", errors), nullptr) << text;
        EXPECT_FALSE(errors.empty()) << text;
    }
}

TEST(SkeletonAsset, SkinsFallBackToDefaultAndNamesKeepFileOrder) {
    auto asset = testing_support::sampleSkeleton();
    ASSERT_TRUE(asset);
    // Sorting would show here: by character code "Dress2" comes before "default", and "Begin"
    // before "Pick".
    EXPECT_EQ(asset->skinNames(), (std::vector<std::string>{"default", "Dress2"}));
    EXPECT_EQ(asset->animationNames(), (std::vector<std::string>{"Pick", "Begin", "End", "Mid_page"}));
    EXPECT_TRUE(asset->hasSkin("Dress2"));
    EXPECT_FALSE(asset->hasSkin("dress2")) << "skin names are exact";
    EXPECT_EQ(asset->findSkin("Dress3"), nullptr);

    const SkeletonAsset::Skin* dress = asset->findSkin("Dress2");
    int sleeve = asset->findSlot("sleeve"), body = asset->findSlot("body");
    // The index is used as a subscript further down, so the test stops here if the slot was not
    // found.
    ASSERT_GE(sleeve, 0);
    // Three routes through the lookup: the given skin has the attachment itself, the given skin
    // lacks it and the default one supplies it, and a null skin goes straight to the default. A
    // name that neither skin has gives null.
    EXPECT_EQ(asset->findAttachment(dress, sleeve, "sleeve")->image, "Girl/sleeve_dress2");
    EXPECT_EQ(asset->findAttachment(dress, body, "body")->image, "Girl/body") << "from the default skin";
    EXPECT_EQ(asset->findAttachment(nullptr, sleeve, "sleeve")->image, "Girl/sleeve");
    EXPECT_EQ(asset->findAttachment(dress, body, "hat"), nullptr);

    // Bones refer to their parent by index, and a parent's index is lower than its child's: "arm"
    // is 2 and its parent 1.
    EXPECT_EQ(asset->findBone("arm"), 2);
    EXPECT_EQ(asset->bones()[2].parent, 1);
    // Colour channels are bytes divided by 255, so an alpha of 128 becomes about 0.502 rather than
    // exactly one half.
    EXPECT_EQ(asset->slots()[std::size_t(sleeve)].color, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_FLOAT_EQ(asset->findAnimation("Pick")->duration, 1) << "the last key";
    EXPECT_FLOAT_EQ(asset->findAnimation("Mid_page")->duration, 1) << "explicit";
    EXPECT_EQ(asset->findAnimation("pick"), nullptr);
}

}  // namespace
