// The pose of one shown skeleton: each bone's local values and its transform in skeleton space,
// and each slot's attachment and colour. SkeletonView keeps one and rebuilds it every frame from
// the setup pose and the playing animation.
#pragma once

#include <vector>

#include "platform/assets/skeleton_asset.h"

namespace platform {

class SkeletonPose {
public:
    struct BonePose {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        Affine transform;  // bone space -> skeleton space
    };
    struct SlotPose {
        const SkeletonAsset::Attachment* attachment = nullptr;  // nullptr: nothing shown
        Color color = Color::white();
    };

    // Poses `asset` as shown in `skin` (nullptr: the default skin alone), in its setup pose.
    void reset(AssetRef<SkeletonAsset> asset, const SkeletonAsset::Skin* skin);
    void clear() { *this = {}; }
    bool empty() const { return !asset_; }
    const AssetRef<SkeletonAsset>& asset() const { return asset_; }
    const SkeletonAsset::Skin* skin() const { return skin_; }

    // Bones and slots as authored, attachments as the skin provides them.
    void setToSetup();
    // Poses `animation` at `time` seconds over the setup pose: call setToSetup first.
    void apply(const SkeletonAsset::Animation& animation, float time);
    // Composes the bone transforms from the bone values, parents first.
    void updateTransforms();

    const std::vector<BonePose>& bones() const { return bones_; }
    const std::vector<SlotPose>& slots() const { return slots_; }
    // Maps the attachment's own space (its rectangle spans +-size/2 about the origin) to skeleton
    // space. Only meaningful for a slot that shows an attachment.
    Affine attachmentTransform(std::size_t slot) const;

private:
    AssetRef<SkeletonAsset> asset_;
    const SkeletonAsset::Skin* skin_ = nullptr;  // inside asset_, which the pose keeps alive
    std::vector<BonePose> bones_;
    std::vector<SlotPose> slots_;
};

}  // namespace platform
