// Skeleton assets: bones, slots in draw order, skins of attachments (the sprites hung on slots)
// and named animations keyed over time. A character layer (a dress, a hair style, a pair of eyes)
// is one skin of a skeleton; SkeletonView shows and animates it.
//
// The file, in our own format:
//
//   {
//     "bones": [
//       { "name": "root" },
//       { "name": "arm", "parent": "root", "x": 40, "y": 120, "rotation": -15, "scaleX": 1, "scaleY": 1 }
//     ],
//     "slots": [
//       { "name": "body", "bone": "root", "attachment": "body" },
//       { "name": "sleeve", "bone": "arm", "attachment": "sleeve", "color": "#ffffffcc" }
//     ],
//     "skins": {
//       "default": { "body": { "body": { "image": "Skeleton/Girl/body", "width": 200, "height": 400 } } },
//       "Dress2": { "sleeve": { "sleeve": { "image": "Skeleton/Girl/sleeve2", "x": 10, "y": -30,
//                                           "rotation": 90, "width": 60, "height": 120 } } }
//     },
//     "animations": {
//       "Pick": {
//         "bones": { "arm": { "rotate": [{ "time": 0, "angle": 0 }, { "time": 0.5, "angle": 30 }],
//                             "translate": [{ "time": 0, "x": 0, "y": 0, "curve": "stepped" },
//                                           { "time": 0.25, "x": 5, "y": 0 }],
//                             "scale": [{ "time": 0.5, "x": 1.2, "y": 1.2 }] } },
//         "slots": { "sleeve": { "attachment": [{ "time": 0.4, "name": null }],
//                                "alpha": [{ "time": 0, "value": 1 }, { "time": 0.5, "value": 0 }] } }
//       }
//     }
//   }
//
// Bones come parent before child; x, y are the offset from the parent, rotation is in degrees
// (counter-clockwise), scale defaults to 1. An attachment is a sprite rectangle of `width` by
// `height` centred on its (x, y) offset from the slot's bone. A skin lacking an attachment takes
// it from the skin named "default".
//
// Animation keys are linear between frames; "curve": "stepped" on a key holds its value up to the
// next key. Before its first key a timeline holds the first value. Bone keys are offsets added to
// the setup pose (translate, rotate) or factors of it (scale). Slot attachment keys switch the
// attachment by name (null hides it) and leave the setup attachment before their first key; alpha
// keys set the slot's alpha in place of its setup alpha. An animation lasts until its last key,
// or for its "duration" when given.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/util/content_error.h"
#include "platform/util/json.h"
#include "platform/assets/keyframes.h"
#include "platform/util/math.h"

namespace platform {

class SkeletonAsset : public Asset {
public:
    struct Bone {
        std::string name;
        int parent = -1;  // index of an earlier bone; -1 for a root
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::string attachment;  // the setup attachment; empty: none
        Color color = Color::white();
    };
    struct Attachment {
        std::string name;
        std::string image;  // sprite resource path
        float x = 0, y = 0, rotation = 0, width = 0, height = 0;
        // Where touches count, in the attachment's own units from its centre ("hit": {"x", "y",
        // "width", "height"}); zero width: the whole image. Layers drawn on a shared full frame
        // would otherwise catch every touch on the figure.
        float hitX = 0, hitY = 0, hitWidth = 0, hitHeight = 0;
    };
    struct Skin {
        std::string name;
        // By slot index: the attachments this skin hangs on that slot.
        std::vector<std::vector<Attachment>> slots;
        const Attachment* find(int slot, std::string_view attachment) const;
    };

    struct AttachmentKey {
        float time = 0;
        std::string name;  // empty: hides the slot's attachment
    };
    struct BoneTimeline {
        int bone = 0;
        Keyframes<Vec2> translate;  // added to the setup x, y
        Keyframes<float> rotate;    // added to the setup rotation, degrees
        Keyframes<Vec2> scale;      // multiplies the setup scale
    };
    struct SlotTimeline {
        int slot = 0;
        std::vector<AttachmentKey> attachment;
        Keyframes<float> alpha;
    };
    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<BoneTimeline> bones;
        std::vector<SlotTimeline> slots;
    };

    // Reads a skeleton. Every problem is recorded in `errors` with `file` = `resourcePath` and the
    // JSON path as its field; broken entries are left out (or, for bones and slots, kept with
    // neutral values so indices hold). nullptr when there is nothing usable (no bones).
    static std::shared_ptr<SkeletonAsset> fromJson(const Json& json, std::string resourcePath,
                                                   ContentErrors& errors);

    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Slot>& slots() const { return slots_; }
    const std::vector<Skin>& skins() const { return skins_; }
    const std::vector<Animation>& animations() const { return animations_; }
    // Indices by name; -1 when there is none.
    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;

    const Skin* findSkin(std::string_view name) const;
    bool hasSkin(std::string_view name) const { return findSkin(name) != nullptr; }
    // The skin named "default", if the file has one.
    const Skin* defaultSkin() const { return findSkin(kDefaultSkin); }
    // The attachment `name` on `slot` as `skin` provides it, falling back to the default skin.
    // `skin` may be nullptr (the default skin alone).
    const Attachment* findAttachment(const Skin* skin, int slot, std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;

    // In file order.
    std::vector<std::string> skinNames() const;
    std::vector<std::string> animationNames() const;

    static constexpr std::string_view kDefaultSkin = "default";

private:
    friend class SkeletonAssetReader;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Skin> skins_;
    std::vector<Animation> animations_;
};

}  // namespace platform
