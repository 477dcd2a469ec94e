/*
 * Holds the current pose of one skeleton: values per bone and slot, and the composed bone
 * transforms. reset binds an asset and skin, setToSetup restores the resting values, apply writes
 * an animation's values at a given time, and updateTransforms turns the result into transforms.
 * Changes to bone values show in attachmentTransform only after updateTransforms has run.
 */
#include "platform/assets/skeleton_pose.h"

namespace platform {

// The skin is kept as a plain pointer, so it must belong to an asset that outlives its use here. A
// null asset leaves both lists empty.
void SkeletonPose::reset(AssetRef<SkeletonAsset> asset, const SkeletonAsset::Skin* skin) {
    asset_ = std::move(asset);
    skin_ = skin;
    bones_.assign(asset_ ? asset_->bones().size() : 0, {});
    slots_.assign(asset_ ? asset_->slots().size() : 0, {});
    setToSetup();
    updateTransforms();
}

void SkeletonPose::setToSetup() {
    if (!asset_) return;
    const auto& bones = asset_->bones();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const auto& b = bones[i];
        BonePose& p = bones_[i];
        p.x = b.x, p.y = b.y, p.rotation = b.rotation, p.scaleX = b.scaleX, p.scaleY = b.scaleY;
    }
    const auto& slots = asset_->slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& s = slots[i];
        slots_[i].attachment =
            s.attachment.empty() ? nullptr : asset_->findAttachment(skin_, int(i), s.attachment);
        slots_[i].color = s.color;
    }
}

// Values are computed from the setup pose, not the current one, so repeated calls do not add up.
// Parts without keys keep what they had; call setToSetup first to clear an earlier animation. The
// indices require an animation of the same asset.
void SkeletonPose::apply(const SkeletonAsset::Animation& animation, float time) {
    if (!asset_) return;
    const auto& setup = asset_->bones();
    for (const auto& tl : animation.bones) {
        const auto& b = setup[std::size_t(tl.bone)];
        BonePose& p = bones_[std::size_t(tl.bone)];
        if (!tl.translate.empty()) {
            Vec2 d = sampleKeys(tl.translate, time);
            p.x = b.x + d.x, p.y = b.y + d.y;
        }
        if (!tl.rotate.empty()) p.rotation = b.rotation + sampleKeys(tl.rotate, time);
        if (!tl.scale.empty()) {
            Vec2 f = sampleKeys(tl.scale, time);
            p.scaleX = b.scaleX * f.x, p.scaleY = b.scaleY * f.y;
        }
    }
    for (const auto& tl : animation.slots) {
        SlotPose& p = slots_[std::size_t(tl.slot)];
        // The last attachment key at or before `time`; before the first, the setup attachment stays.
        const SkeletonAsset::AttachmentKey* key = nullptr;
        for (const auto& k : tl.attachment) {
            // With a single key at 0.4, time 0.3 leaves the attachment as it was and 0.4 already
            // switches it.
            if (k.time > time) break;
            key = &k;
        }
        if (key)
            p.attachment = key->name.empty() ? nullptr : asset_->findAttachment(skin_, tl.slot, key->name);
        if (!tl.alpha.empty()) p.color.a = sampleKeys(tl.alpha, time);
    }
}

void SkeletonPose::updateTransforms() {
    if (!asset_) return;
    const auto& setup = asset_->bones();
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        BonePose& p = bones_[i];
        Affine local = Affine::trs({p.x, p.y, 0}, {0, 0, p.rotation}, {p.scaleX, p.scaleY, 1});
        int parent = setup[i].parent;  // always an earlier bone, so already composed
        // A child at (40, 120) under an unrotated, unscaled root at (100, 0) lands at (140, 120).
        p.transform = parent >= 0 ? bones_[std::size_t(parent)].transform * local : local;
    }
}

// Needs an asset and a valid slot index, neither of which is checked. Width and height are not
// part of the result.
Affine SkeletonPose::attachmentTransform(std::size_t slot) const {
    const SkeletonAsset::Attachment* a = slots_[slot].attachment;
    const BonePose& bone = bones_[std::size_t(asset_->slots()[slot].bone)];
    if (!a) return bone.transform;
    return bone.transform * Affine::trs({a->x, a->y, 0}, {0, 0, a->rotation}, Vec3::one());
}

}  // namespace platform
