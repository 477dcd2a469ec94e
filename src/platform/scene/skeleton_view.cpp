/*
 * Plays one animation at a time over a skeleton pose and offers the result to drawing and hit
 * testing. The asset and skin build the pose, setAnimation fills the single track, and update
 * advances the clock, runs completions and poses the bones from setup. Each started animation gets
 * a new serial, which is how a TrackEntry knows whether it still speaks for the track. Drawing and
 * hit tests read the pose as last applied, so changes to the asset or skin show only after a
 * rebuild.
 */
#include "platform/scene/skeleton_view.h"

#include <cmath>

#include "platform/scene/engine.h"
#include "platform/util/log.h"

namespace platform {

namespace {
// Ends handled in one update at most: a loop far shorter than a frame, or callbacks that keep
// starting empty animations, must not stall the frame.
constexpr int kMaxEndsPerUpdate = 64;

Color tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

// ---- track entry ----

TrackEntry::TrackEntry(SkeletonView& view, std::uint32_t serial) : view_(view), serial_(serial) {}

// Serial 0 belongs to a default entry and to an empty track, so the two never match as a live
// animation.
bool TrackEntry::current() const {
    SkeletonView* view = view_.get();
    return view && serial_ != 0 && view->track_.serial == serial_ && view->track_.animation;
}

TrackEntry& TrackEntry::onComplete(std::function<void()> fn) {
    if (current()) view_->track_.onComplete.fn = std::move(fn);
    return *this;
}

// ---- view ----

std::string SkeletonView::describe() const {
    std::string s = "SkeletonView " + object().path();
    if (pose_.asset()) s += " ('" + pose_.asset()->resourcePath() + "')";
    return s;
}

// Leaves the track alone. Its animation pointer lies inside the asset, so callers drop the track
// when the asset changes.
void SkeletonView::rebuildPose() {
    if (!asset) {
        pose_.clear();
        return;
    }
    const SkeletonAsset::Skin* skin = nullptr;
    if (!skinName.empty()) {
        skin = asset->findSkin(skinName);
        if (!skin)
            logWarning("SkeletonView " + object().path() + " ('" + asset->resourcePath() + "'): no skin '" +
                       skinName + "'; showing the default skin");
    }
    if (!skin) skin = asset->defaultSkin();
    pose_.reset(asset, skin);
}

void SkeletonView::initialize(bool overwrite) {
    // Compared before the rebuild, which makes the pose's asset equal to `asset` and would hide a
    // switch.
    bool sameAsset = pose_.asset() == asset;
    rebuildPose();
    // An animation of another asset cannot play on this one.
    if (overwrite || !sameAsset || pose_.empty()) track_ = Track{};
    if (!track_.animation && !startingAnimation.empty() && !pose_.empty())
        setAnimation(0, startingAnimation, startingLoop);
    else
        applyPose();
}

TrackEntry SkeletonView::setAnimation(int track, std::string_view name, bool loop) {
    if (track != 0) {
        logWarning(describe() + ": only track 0 plays; ignoring '" + std::string(name) + "' on track " +
                   std::to_string(track));
        return {};
    }
    // The asset was switched without initialize: show the new one before animating it.
    if (pose_.asset() != asset) {
        rebuildPose();
        track_ = Track{};
    }
    if (pose_.empty()) {
        logWarning(describe() + ": no skeleton asset to play '" + std::string(name) + "'");
        return {};
    }
    const SkeletonAsset::Animation* animation = pose_.asset()->findAnimation(name);
    if (!animation) {
        logWarning(describe() + ": no animation '" + std::string(name) + "'");
        return {};
    }
    // Replacing the whole track also drops the old completion callback without running it.
    track_ = Track{};
    track_.animation = animation;
    track_.loop = loop;
    // An animation that ends 0.02 s before the frame does hands those 0.02 s to the one its
    // callback starts. If that is already past the new end, the loop in update completes it, after
    // the callback has had time to attach its own onComplete.
    track_.time = completing_ ? leftover_ : 0;
    // Incremented first, so the first serial is 1 and 0 stays free for "none".
    track_.serial = ++nextSerial_;
    applyPose();
    return TrackEntry(*this, track_.serial);
}

void SkeletonView::clearTrack(int track) {
    if (track == 0) track_ = Track{};
}

std::string_view SkeletonView::currentAnimation() const {
    return track_.animation ? std::string_view(track_.animation->name) : std::string_view();
}

bool SkeletonView::isPlaying() const {
    return track_.animation && !track_.finished;
}

void SkeletonView::complete(float leftover) {
    // A copy: the callback may replace the track (and with it the stored function) while it runs.
    std::function<void()> fn = track_.onComplete.fn;
    if (!fn) return;
    // The old values are saved and put back so that a nested completion leaves the outer one's
    // leftover intact.
    bool wasCompleting = std::exchange(completing_, true);
    float wasLeftover = std::exchange(leftover_, leftover);
    fn();
    completing_ = wasCompleting;
    leftover_ = wasLeftover;
}

void SkeletonView::update(float seconds) {
    if (!track_.animation || track_.finished) return;
    track_.time += std::max(seconds, 0.0f);
    // One long step can pass several ends: a 0.5 s loop at time 1.25 completes twice, leaving 0.75
    // and then 0.25. The track is read afresh each round because a callback may have replaced or
    // cleared it.
    for (int ends = 0; track_.animation && !track_.finished; ++ends) {
        float duration = track_.animation->duration;
        if (track_.time < duration) break;
        if (ends == kMaxEndsPerUpdate) {
            // Skips the remaining completions but keeps the phase within the loop.
            if (track_.loop && duration > 0) track_.time = std::fmod(track_.time, duration);
            break;
        }
        std::uint32_t serial = track_.serial;
        if (track_.loop) {
            track_.time = duration > 0 ? track_.time - duration : 0;
            complete(track_.time);
            // A zero-length loop ends once per update; otherwise it would end for ever.
            if (duration <= 0 && track_.serial == serial) break;
        } else {
            float leftover = track_.time - duration;
            // Clamped and marked finished before the callback runs, so the callback sees an ended
            // animation and anything it starts is not overwritten afterwards.
            track_.time = duration;
            track_.finished = true;
            complete(leftover);
        }
    }
    applyPose();
}

void SkeletonView::applyPose() {
    if (pose_.empty()) return;
    // Starting from setup each time keeps values set by an earlier animation from showing through.
    pose_.setToSetup();
    if (track_.animation) pose_.apply(*track_.animation, track_.time);
    pose_.updateTransforms();
}

void SkeletonView::collectAttachments(std::vector<DrawnAttachment>& out) const {
    out.clear();
    if (pose_.empty()) return;
    const Affine world = object().worldMatrix();
    const auto& slots = pose_.asset()->slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SkeletonPose::SlotPose& s = pose_.slots()[i];
        // Only the slot's own alpha counts here; a view faded out through `color` still yields its
        // attachments.
        if (!s.attachment || s.color.a <= 0) continue;
        out.push_back({slots[i].name,
                       s.attachment->name,
                       s.attachment->image,
                       {s.attachment->width, s.attachment->height},
                       world * pose_.attachmentTransform(i),
                       tint(color, s.color)});
    }
}

bool SkeletonView::containsLocal(Vec2 local) const {
    if (pose_.empty()) return false;
    for (std::size_t i = pose_.slots().size(); i-- > 0;) {
        const SkeletonPose::SlotPose& s = pose_.slots()[i];
        if (!s.attachment || s.color.a <= 0) continue;
        // Into the attachment's own space; the skeleton is flat, so the 2D part is enough.
        Affine m = pose_.attachmentTransform(i);
        float det = m.ax.x * m.ay.y - m.ay.x * m.ax.y;
        if (std::fabs(det) < 1e-12f) continue;  // scaled to nothing
        // Undoes the 2D transform by Cramer's rule. With axes (2,0) and (0,2) and origin (10,0),
        // the point (14,2) gives d = (4,2), det = 4, so u = 2 and v = 1.
        Vec2 d = local - m.t.xy();
        float u = (d.x * m.ay.y - d.y * m.ay.x) / det;
        float v = (m.ax.x * d.y - m.ax.y * d.x) / det;
        const SkeletonAsset::Attachment& a = *s.attachment;
        // A positive hit width replaces the drawn size with a separate rectangle centred on (hitX,
        // hitY).
        if (a.hitWidth > 0) {
            if (std::fabs(u - a.hitX) <= a.hitWidth / 2 && std::fabs(v - a.hitY) <= a.hitHeight / 2)
                return true;
        } else if (std::fabs(u) <= a.width / 2 && std::fabs(v) <= a.height / 2) {
            return true;
        }
    }
    return false;
}

void SkeletonView::OnCreate() {
    // Without overwrite, an animation started on this asset before creation plays on.
    if (asset) initialize(false);
}

void SkeletonView::OnTick() {
    update(engine().time().deltaTime * timeScale);
}

}  // namespace platform
