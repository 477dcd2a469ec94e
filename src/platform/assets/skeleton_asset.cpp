/*
 * Builds a skeleton from JSON and answers lookups by name on the result. fromJson hands an empty
 * asset to SkeletonAssetReader, which fills its lists in the order bones, slots, skins, animations
 * and turns names into list indices as it goes. That order matters, because each lookup sees just
 * what has been read so far. Problems are reported through the shared ContentReader and reading
 * carries on, so a returned asset may still have errors recorded against it. The find functions
 * serve both the reader and later users of the asset.
 */
#include "platform/assets/skeleton_asset.h"

#include <algorithm>

#include "platform/assets/content_reader.h"

namespace platform {

namespace {

std::string inQuotes(std::string_view name) {
    return "'" + std::string(name) + "'";
}

}  // namespace

// Fills a SkeletonAsset from its JSON, one section after the other: later sections refer to the
// bones, slots and skins read before them.
class SkeletonAssetReader {
public:
    SkeletonAssetReader(SkeletonAsset& out, ContentReader& r)
        : out_(out),
          bones_(out.bones_),
          slots_(out.slots_),
          skins_(out.skins_),
          animations_(out.animations_),
          r_(r) {}

    // Returns false only when the root is not an object or no bone could be read; slots, skins and
    // animations may each be absent. Errors in single entries do not change the result.
    bool read(const Json& json) {
        if (!r_.expectObject(json, "")) return false;
        readBones(json);
        // Slots with an unknown bone fall back to index 0, so at least one bone must exist before
        // they are read.
        if (bones_.empty()) return false;
        if (const Json* slots = ContentReader::member(json, "slots"))
            if (r_.expectArray(*slots, "slots"))
                for (std::size_t i = 0; i < slots->size(); ++i) readSlot((*slots)[i], indexPath("slots", i));
        if (const Json* skins = ContentReader::member(json, "skins"))
            if (r_.expectObject(*skins, "skins"))
                for (auto& [name, skin] : skins->items()) readSkin(name, skin, fieldPath("skins", name));
        // Has to wait until the skins are in, since it searches them for the names the slots gave
        // earlier.
        checkSetupAttachments();
        if (const Json* anims = ContentReader::member(json, "animations"))
            if (r_.expectObject(*anims, "animations"))
                for (auto& [name, anim] : anims->items())
                    readAnimation(name, anim, fieldPath("animations", name));
        return true;
    }

private:
    void readBones(const Json& json) {
        const Json* bones = ContentReader::member(json, "bones");
        if (!bones) {
            r_.error("bones", "missing");
            return;
        }
        if (!r_.expectArray(*bones, "bones")) return;
        for (std::size_t i = 0; i < bones->size(); ++i) {
            const Json& b = (*bones)[i];
            // The path uses the position in the file, which runs ahead of the index in bones_ once
            // an entry has been skipped.
            std::string path = indexPath("bones", i);
            if (!r_.expectObject(b, path)) continue;
            std::optional<std::string> name = r_.requiredString(b, "name", path);
            if (!name) continue;
            // Names have to be unique because parents, slots and timelines refer to bones by name
            // and findBone returns the first match.
            if (out_.findBone(*name) >= 0) {
                r_.error(fieldPath(path, "name"), "a second bone named " + inQuotes(*name));
                continue;
            }
            SkeletonAsset::Bone bone;
            bone.name = *name;
            if (auto parent = r_.optionalString(b, "parent", path)) {
                // The bone itself is not in the list yet, so naming itself as parent fails as
                // well. On failure the parent stays -1 and the bone is kept as a root. This keeps
                // a parent's index below its child's, which SkeletonPose::updateTransforms relies
                // on.
                bone.parent = out_.findBone(*parent);
                // A parent defined later is an error too: the pose is composed in list order.
                if (bone.parent < 0) r_.error(fieldPath(path, "parent"), "no bone " + inQuotes(*parent));
            }
            bone.x = r_.number(b, "x", path, 0);
            bone.y = r_.number(b, "y", path, 0);
            bone.rotation = r_.number(b, "rotation", path, 0);
            bone.scaleX = r_.number(b, "scaleX", path, 1);
            bone.scaleY = r_.number(b, "scaleY", path, 1);
            bones_.push_back(std::move(bone));
        }
        // Covers an empty list as well as one whose entries were all skipped; a missing list has
        // returned above.
        if (bones_.empty()) r_.error("bones", "no usable bone");
    }

    void readSlot(const Json& s, const std::string& path) {
        if (!r_.expectObject(s, path)) return;
        std::optional<std::string> name = r_.requiredString(s, "name", path);
        if (!name) return;
        if (out_.findSlot(*name) >= 0) {
            r_.error(fieldPath(path, "name"), "a second slot named " + inQuotes(*name));
            return;
        }
        SkeletonAsset::Slot slot;
        slot.name = *name;
        // Without a readable bone name the slot keeps its default bone index 0, the same place an
        // unknown name ends up.
        if (auto bone = r_.requiredString(s, "bone", path)) {
            slot.bone = out_.findBone(*bone);
            if (slot.bone < 0) {
                r_.error(fieldPath(path, "bone"), "no bone " + inQuotes(*bone));
                slot.bone = 0;  // kept on the root, so skins and animations naming it still resolve
            }
        }
        slot.attachment = r_.optionalString(s, "attachment", path).value_or("");
        slot.color = r_.color(s, "color", path, Color::white());
        // slots_ and slotPaths_ grow together, so slotPaths_[i] belongs to slots_[i] even when
        // earlier entries of the file were skipped.
        slots_.push_back(std::move(slot));
        slotPaths_.push_back(path);
    }

    void readSkin(const std::string& name, const Json& json, const std::string& path) {
        if (!r_.expectObject(json, path)) return;
        SkeletonAsset::Skin skin;
        skin.name = name;
        // One list per slot, empty where the skin has nothing to hang there, so a slot index can
        // be used directly. The slots must therefore be complete before the first skin is read.
        skin.slots.resize(slots_.size());
        for (auto& [slotName, attachments] : json.items()) {
            std::string slotPath = fieldPath(path, slotName);
            int slot = out_.findSlot(slotName);
            if (slot < 0) {
                r_.error(slotPath, "no slot " + inQuotes(slotName));
                continue;
            }
            if (!r_.expectObject(attachments, slotPath)) continue;
            for (auto& [attName, a] : attachments.items()) {
                std::string ap = fieldPath(slotPath, attName);
                if (!r_.expectObject(a, ap)) continue;
                std::optional<std::string> image = r_.requiredString(a, "image", ap);
                if (!image) continue;
                SkeletonAsset::Attachment att;
                att.name = attName;
                att.image = *image;
                att.x = r_.number(a, "x", ap, 0);
                att.y = r_.number(a, "y", ap, 0);
                att.rotation = r_.number(a, "rotation", ap, 0);
                att.width = r_.number(a, "width", ap, 0);
                att.height = r_.number(a, "height", ap, 0);
                // The attachment is left out entirely. A slot that names it is then reported by
                // checkSetupAttachments too, unless another skin provides one of that name.
                if (att.width < 0 || att.height < 0) {
                    r_.error(ap, "negative size");
                    continue;
                }
                if (a.contains("hit")) {
                    const Json& hit = a["hit"];
                    const std::string hp = fieldPath(ap, "hit");
                    // A broken hit area costs the whole attachment, not just the area, since it is
                    // only added to the skin at the end of the loop.
                    if (!r_.expectObject(hit, hp)) continue;
                    att.hitX = r_.number(hit, "x", hp, 0);
                    att.hitY = r_.number(hit, "y", hp, 0);
                    att.hitWidth = r_.number(hit, "width", hp, 0);
                    att.hitHeight = r_.number(hit, "height", hp, 0);
                    if (att.hitWidth < 0 || att.hitHeight < 0) {
                        r_.error(hp, "negative size");
                        continue;
                    }
                }
                skin.slots[std::size_t(slot)].push_back(std::move(att));
            }
        }
        // Added even if all its attachments were dropped, so that findSkin still knows the name.
        skins_.push_back(std::move(skin));
    }

    // Looks through all skins and not just the default one. A name that exists only in "Dress2"
    // passes here, yet finds nothing when another skin is worn and the default skin lacks it.
    bool anySkinHas(int slot, std::string_view attachment) const {
        for (auto& skin : skins_)
            if (skin.find(slot, attachment)) return true;
        return false;
    }

    // A setup attachment no skin provides is a typo, not a choice.
    void checkSetupAttachments() {
        // Only reports: the slot keeps the unknown name, and findAttachment returns nullptr for it
        // later.
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            const std::string& name = slots_[i].attachment;
            if (!name.empty() && !anySkinHas(int(i), name))
                r_.error(fieldPath(slotPaths_[i], "attachment"),
                         "no skin has an attachment " + inQuotes(name));
        }
    }

    void readAnimation(const std::string& name, const Json& json, const std::string& path) {
        if (!r_.expectObject(json, path)) return;
        // An unknown field is reported but does not stop the animation from being read.
        for (auto& [key, value] : json.items()) {
            if (key != "bones" && key != "slots" && key != "duration")
                r_.error(fieldPath(path, key), "unknown field (bones, slots or duration)");
        }
        SkeletonAsset::Animation anim;
        anim.name = name;
        readBoneTimelines(json, path, anim);
        readSlotTimelines(json, path, anim);

        // The end is the latest key over all timelines: rotate keys ending at 0.5 and attachment
        // keys ending at 0.4 give 0.5. noteEnd looks only at the last key of a list, so it depends
        // on keys being in time order. Without keys the length is 0.
        float lastKey = 0;
        auto noteEnd = [&](const auto& keys) {
            if (!keys.empty()) lastKey = std::max(lastKey, keys.back().time);
        };
        for (auto& tl : anim.bones) noteEnd(tl.translate), noteEnd(tl.rotate), noteEnd(tl.scale);
        for (auto& tl : anim.slots) noteEnd(tl.attachment), noteEnd(tl.alpha);
        anim.duration = lastKey;
        // A given duration replaces the computed one and may be shorter or longer than the last
        // key. A negative one is reported and the computed length stays.
        if (ContentReader::member(json, "duration")) {
            float d = r_.number(json, "duration", path, lastKey);
            if (d < 0)
                r_.error(fieldPath(path, "duration"), "negative duration");
            else
                anim.duration = d;
        }
        animations_.push_back(std::move(anim));
    }

    void readBoneTimelines(const Json& json, const std::string& path, SkeletonAsset::Animation& anim) {
        const Json* bones = ContentReader::member(json, "bones");
        const std::string bonesPath = fieldPath(path, "bones");
        if (!bones || !r_.expectObject(*bones, bonesPath)) return;
        for (auto& [boneName, timelines] : bones->items()) {
            std::string bp = fieldPath(bonesPath, boneName);
            // Filled from all kinds listed for this bone, then stored once. Kinds without keys
            // stay empty, which SkeletonPose::apply takes as leaving that part of the pose alone.
            SkeletonAsset::BoneTimeline tl;
            tl.bone = out_.findBone(boneName);
            if (tl.bone < 0) {
                r_.error(bp, "no bone " + inQuotes(boneName));
                continue;
            }
            if (!r_.expectObject(timelines, bp)) continue;
            for (auto& [kind, keys] : timelines.items()) {
                std::string tp = fieldPath(bp, kind);
                if (kind == "translate") {
                    tl.translate = r_.keys<Vec2>(keys, tp, [&](const Json& k, const std::string& kp) {
                        return Vec2{r_.number(k, "x", kp, 0), r_.number(k, "y", kp, 0)};
                    });
                } else if (kind == "rotate") {
                    tl.rotate = r_.keys<float>(keys, tp, [&](const Json& k, const std::string& kp) {
                        return r_.number(k, "angle", kp, 0);
                    });
                } else if (kind == "scale") {
                    tl.scale = r_.keys<Vec2>(keys, tp, [&](const Json& k, const std::string& kp) {
                        // Scale keys are factors, so an axis left out counts as 1; a 0 as used for
                        // translate would flatten the bone.
                        return Vec2{r_.number(k, "x", kp, 1), r_.number(k, "y", kp, 1)};
                    });
                } else {
                    r_.error(tp, "unknown bone timeline (translate, rotate or scale)");
                }
            }
            // An entry with no keys of any kind is dropped, as it would have no effect on the
            // pose.
            if (!tl.translate.empty() || !tl.rotate.empty() || !tl.scale.empty())
                anim.bones.push_back(std::move(tl));
        }
    }

    void readSlotTimelines(const Json& json, const std::string& path, SkeletonAsset::Animation& anim) {
        const Json* slots = ContentReader::member(json, "slots");
        const std::string slotsPath = fieldPath(path, "slots");
        if (!slots || !r_.expectObject(*slots, slotsPath)) return;
        for (auto& [slotName, timelines] : slots->items()) {
            std::string sp = fieldPath(slotsPath, slotName);
            SkeletonAsset::SlotTimeline tl;
            tl.slot = out_.findSlot(slotName);
            if (tl.slot < 0) {
                r_.error(sp, "no slot " + inQuotes(slotName));
                continue;
            }
            if (!r_.expectObject(timelines, sp)) continue;
            for (auto& [kind, keys] : timelines.items()) {
                std::string tp = fieldPath(sp, kind);
                if (kind == "attachment") {
                    // The slot index goes along so that the key names can be checked against what
                    // the skins hang on that very slot.
                    tl.attachment = readAttachmentKeys(tl.slot, keys, tp);
                } else if (kind == "alpha") {
                    tl.alpha = r_.keys<float>(keys, tp, [&](const Json& k, const std::string& kp) {
                        return r_.number(k, "value", kp, 1);
                    });
                } else {
                    r_.error(tp, "unknown slot timeline (attachment or alpha)");
                }
            }
            if (!tl.attachment.empty() || !tl.alpha.empty()) anim.slots.push_back(std::move(tl));
        }
    }

    // Reads the keys as Keyframes of strings first, then copies time and name into AttachmentKey,
    // which has no curve because a name cannot be blended. An empty name in the result means that
    // the slot shows nothing.
    std::vector<SkeletonAsset::AttachmentKey> readAttachmentKeys(int slot, const Json& list,
                                                                 const std::string& path) {
        // Attachment keys switch at their time; reuse the timing checks of the other timelines.
        Keyframes<std::string> keys =
            r_.keys<std::string>(list, path, [&](const Json& k, const std::string& kp) -> std::string {
                // A missing name and an explicit null both return an empty name, but only the
                // missing one is an error.
                auto it = k.find("name");
                if (it == k.end()) {
                    r_.error(fieldPath(kp, "name"), "missing (null hides the attachment)");
                    return {};
                }
                if (it->is_null()) return {};
                // An empty string is refused because it would be indistinguishable from null once
                // stored.
                if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
                    r_.error(fieldPath(kp, "name"), "expected an attachment name or null");
                    return {};
                }
                const std::string& name = it->get_ref<const std::string&>();
                // The unknown name is still returned, so the key stays in place; the pose finds no
                // attachment for it and shows none.
                if (!anySkinHas(slot, name))
                    r_.error(fieldPath(kp, "name"), "no skin has an attachment " + inQuotes(name));
                return name;
            });
        std::vector<SkeletonAsset::AttachmentKey> out;
        out.reserve(keys.size());
        for (auto& k : keys) out.push_back({k.time, std::move(k.value)});
        return out;
    }

    SkeletonAsset& out_;
    // References into out_'s own lists, so an entry is visible to out_.findBone and out_.findSlot
    // as soon as it is pushed.
    std::vector<SkeletonAsset::Bone>& bones_;
    std::vector<SkeletonAsset::Slot>& slots_;
    std::vector<SkeletonAsset::Skin>& skins_;
    std::vector<SkeletonAsset::Animation>& animations_;
    ContentReader& r_;
    std::vector<std::string> slotPaths_;  // each slot's place in the file, for later errors
};

// An index outside the skin's lists gives nullptr instead of reading past them. The returned
// pointer refers into the skin's own vector and lasts only as long as that vector is unchanged.
const SkeletonAsset::Attachment* SkeletonAsset::Skin::find(int slot, std::string_view attachment) const {
    if (slot < 0 || std::size_t(slot) >= slots.size()) return nullptr;
    for (auto& a : slots[std::size_t(slot)])
        if (a.name == attachment) return &a;
    return nullptr;
}

std::shared_ptr<SkeletonAsset> SkeletonAsset::fromJson(const Json& json, std::string resourcePath,
                                                       ContentErrors& errors) {
    auto asset = std::make_shared<SkeletonAsset>();
    asset->setResourcePath(resourcePath);
    // The path is moved from here, so the asset has to receive it first.
    ContentReader reader(std::move(resourcePath), errors);
    // On failure the half-filled asset is released on return; the reasons remain in errors.
    if (!SkeletonAssetReader(*asset, reader).read(json)) return nullptr;
    return asset;
}

// A linear search giving the first match. While the file is being read it covers only the bones so
// far, which is how readBones detects a parent that comes too late.
int SkeletonAsset::findBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return int(i);
    return -1;
}

int SkeletonAsset::findSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return int(i);
    return -1;
}

const SkeletonAsset::Skin* SkeletonAsset::findSkin(std::string_view name) const {
    for (auto& s : skins_)
        if (s.name == name) return &s;
    return nullptr;
}

// Asks the given skin first and the default skin second. With a "Dress2" that holds only a sleeve,
// "sleeve" comes from there and "body" from the default. The result is nullptr if neither has it.
const SkeletonAsset::Attachment* SkeletonAsset::findAttachment(const Skin* skin, int slot,
                                                               std::string_view name) const {
    if (skin)
        if (const Attachment* a = skin->find(slot, name)) return a;
    const Skin* fallback = defaultSkin();
    // Skips the second search when skin already is the default one, as it has just failed there.
    return fallback && fallback != skin ? fallback->find(slot, name) : nullptr;
}

const SkeletonAsset::Animation* SkeletonAsset::findAnimation(std::string_view name) const {
    for (auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

std::vector<std::string> SkeletonAsset::skinNames() const {
    std::vector<std::string> names;
    for (auto& s : skins_) names.push_back(s.name);
    return names;
}

std::vector<std::string> SkeletonAsset::animationNames() const {
    std::vector<std::string> names;
    for (auto& a : animations_) names.push_back(a.name);
    return names;
}

}  // namespace platform
