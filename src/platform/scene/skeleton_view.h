// A view of one skin of a skeleton asset, animated on track 0. Characters are stacks of these:
// the body, a dress, a hair style, the eyes, each a SkeletonView on its own object.
//
//   view.asset = dressSkeleton;
//   view.skinName = "Dress2";
//   view.initialize(true);
//   view.setAnimation(0, "Begin", false).onComplete([&view] {
//       view.setAnimation(0, "End", false).onComplete([&view] { view.object().setActive(false); });
//   });
//
// It is an interface element: `color` tints every attachment and `receivesTouches` turns its hit
// test on and off; touches hit the attachments' rectangles as drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/skeleton_pose.h"
#include "platform/scene/widgets.h"

namespace platform {

class SkeletonView;

// Names the animation a setAnimation call started. It goes stale (and ignores onComplete) once
// another animation replaces it, the track is cleared or the view goes.
class TrackEntry {
public:
    TrackEntry() = default;
    // Runs when the animation completes: once at its end for a non-looping one, at the end of
    // every loop for a looping one. It may start the next animation.
    TrackEntry& onComplete(std::function<void()> fn);
    // Still the view's current animation.
    bool current() const;
    explicit operator bool() const { return current(); }

private:
    friend class SkeletonView;
    TrackEntry(SkeletonView& view, std::uint32_t serial);
    Handle<SkeletonView> view_;
    std::uint32_t serial_ = 0;
};

// One visible attachment, as the renderer draws it and hit tests see it. The names point into the
// skeleton asset: use them before the view is initialised again.
struct DrawnAttachment {
    std::string_view slot;
    std::string_view attachment;
    std::string_view image;  // sprite resource path
    Vec2 size;
    // Maps the attachment's own space (the rectangle spans +-size/2 about the origin) to the world.
    Affine transform;
    Color color;  // the view's colour times the slot's, alpha included
};

class SkeletonView : public ComponentOf<SkeletonView, Graphic> {
public:
    AssetRef<SkeletonAsset> asset;
    std::string skinName;           // empty: the default skin
    std::string startingAnimation;  // started by initialize when nothing plays; empty: none
    bool startingLoop = true;
    float timeScale = 1;  // on top of the game-speed factor

    // Rebuilds the pose from `asset` and `skinName`: bones to the setup pose, slots to their setup
    // attachments as the skin provides them (an unknown skin warns and shows the default one).
    // With `overwrite` the playing animation is dropped without completing; without it, it plays
    // on over the new pose. Then, if nothing plays, `startingAnimation` starts. OnCreate calls it
    // when an asset is set.
    void initialize(bool overwrite);

    // Starts `name` on `track` (only track 0 exists) from its beginning and poses it at once. From
    // a completion callback, it starts where the finished animation's end left the clock, so
    // chained animations keep time. An unknown name warns and leaves the current animation.
    TrackEntry setAnimation(int track, std::string_view name, bool loop);
    // Stops the track where it is, without completing; the pose stays.
    void clearTrack(int track);
    // The animation on track 0 (a finished non-looping one stays, holding its last pose); empty
    // when none.
    std::string_view currentAnimation() const;
    // An animation is on the track and has not finished.
    bool isPlaying() const;
    // Seconds into the current animation (into the current loop for a looping one).
    float trackTime() const { return track_.time; }

    // Moves the animation on by `seconds` and completes it as it reaches its end. OnTick calls it
    // with the frame's game time times `timeScale`.
    void update(float seconds);

    const SkeletonPose& pose() const { return pose_; }
    // The visible attachments, back to front in slot order, in world space. Slots faded to no
    // alpha are left out.
    void collectAttachments(std::vector<DrawnAttachment>& out) const;
    // Whether the point (in this object's local units) lies on a visible attachment's rectangle.
    bool containsLocal(Vec2 local) const override;

    void OnCreate() override;
    void OnTick() override;
    const char* typeName() const override { return "SkeletonView"; }

private:
    friend class TrackEntry;
    // Completion callbacks stay with the view they were set on: a clone starts without them.
    struct Callback {
        std::function<void()> fn;
        Callback() = default;
        Callback(const Callback&) {}
        Callback(Callback&&) = default;
        Callback& operator=(const Callback&) {
            fn = nullptr;
            return *this;
        }
        Callback& operator=(Callback&&) = default;
    };
    struct Track {
        const SkeletonAsset::Animation* animation = nullptr;  // inside pose_.asset()
        bool loop = false;
        bool finished = false;  // a non-looping animation that reached its end
        float time = 0;
        std::uint32_t serial = 0;
        Callback onComplete;
    };

    void rebuildPose();
    void applyPose();
    void complete(float leftover);
    std::string describe() const;

    SkeletonPose pose_;
    Track track_;
    std::uint32_t nextSerial_ = 0;
    // While a completion callback runs: the time past the end, handed to an animation it starts.
    bool completing_ = false;
    float leftover_ = 0;
};

}  // namespace platform
