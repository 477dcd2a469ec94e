/*
 * Converts points between pixels, viewport fractions and world units for an orthographic camera,
 * and each late tick moves that camera toward the virtual camera that wins. Virtual cameras sit in
 * one process-wide list while they are active; the rig picks from it by priority, then by
 * activation serial. It works on the Camera of its own object and writes the blended, bounded
 * position and size back, so conversions made after that use the new view.
 */
#include "platform/scene/camera.h"

#include <algorithm>

#include <vector>

#include "platform/scene/engine.h"

namespace platform {

Vec2 Camera::screenSize() const {
    return engine().screenSize();
}

float Camera::aspect() const {
    Vec2 s = screenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Vec3 Camera::screenToViewport(Vec3 s) const {
    Vec2 size = screenSize();
    return {size.x > 0 ? s.x / size.x : 0, size.y > 0 ? s.y / size.y : 0, s.z};
}

Vec3 Camera::viewportToScreen(Vec3 v) const {
    Vec2 size = screenSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    Vec3 v = screenToViewport(screen);
    Vec3 c = object().position();
    // Viewport 0.5 is the camera's centre. On a 1080 by 1920 screen with orthographicSize 960, x
    // 1080 gives viewport 1 and so 0.5 * 2 * 960 * 0.5625 = 540 units to the right of it.
    return {c.x + (v.x - 0.5f) * 2 * orthographicSize * aspect(), c.y + (v.y - 0.5f) * 2 * orthographicSize,
            c.z + screen.z};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    Vec3 c = object().position();
    float h = 2 * orthographicSize, w = h * aspect();
    // An axis on which the view has no extent cannot be divided by, so it falls to the centre.
    Vec3 v{w > 0 ? (world.x - c.x) / w + 0.5f : 0.5f, h > 0 ? (world.y - c.y) / h + 0.5f : 0.5f,
           world.z - c.z};
    return viewportToScreen(v);
}

void Camera::OnCreate() {
    if (!engine().mainCamera()) engine().setMainCamera(this);
}

void Camera::OnDestroy() {
    if (engine().mainCamera() == this) engine().setMainCamera(nullptr);
}

// ---- virtual cameras ----

namespace {
std::uint64_t gActivationSerial = 0;
std::vector<Handle<VirtualCamera>>& liveVirtualCameras() {
    static std::vector<Handle<VirtualCamera>> list;
    return list;
}
}  // namespace

void VirtualCamera::OnActivate() {
    serial_ = ++gActivationSerial;
    liveVirtualCameras().emplace_back(this);
}

void VirtualCamera::OnDeactivate() {
    std::erase_if(liveVirtualCameras(), [this](auto& h) { return !h || h.get() == this; });
}

Vec3 VirtualCamera::placement() const {
    if (Object* f = follow.get()) {
        Vec3 p = f->position();
        return {p.x, p.y, object().position().z};
    }
    return object().position();
}

VirtualCamera* CameraRig::liveCamera() const {
    VirtualCamera* best = nullptr;
    for (auto& h : liveVirtualCameras()) {
        VirtualCamera* v = h.get();
        if (!v || !v->isActiveAndEnabled()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationSerial() > best->activationSerial()))
            best = v;
    }
    return best;
}

void CameraRig::OnLateTick() {
    Camera* cam = object().getComponent<Camera>();
    VirtualCamera* v = liveCamera();
    if (!cam || !v) return;
    if (live_.get() != v) {
        // A new shot: blend from wherever the camera is now.
        bool first = !live_ && blendElapsed_ == 0 && fromSize_ == 0;
        // The rig's first shot cuts: elapsed starts at blendTime, so t is 1 at once. A destroyed
        // live camera also empties live_, but fromSize_ then holds an earlier size, so the shot
        // after it still blends.
        live_ = v;
        fromPos_ = object().position();
        fromSize_ = cam->orthographicSize;
        blendElapsed_ = first ? blendTime : 0;
    }
    blendElapsed_ += engine().time().deltaTime;
    float t = blendTime > 0 ? std::min(blendElapsed_ / blendTime, 1.0f) : 1.0f;
    t = t * t * (3 - 2 * t);  // smooth in and out
    Vec3 to = v->placement();
    Vec2 at{lerp(fromPos_.x, to.x, t), lerp(fromPos_.y, to.y, t)};
    float size = lerp(fromSize_, v->orthographicSize, t);
    const float aspect = cam->aspect();
    if (boundsSize.x > 0 && boundsSize.y > 0 && aspect > 0) {
        size = std::min({size, boundsSize.y / 2, boundsSize.x / (2 * aspect)});
        const Vec2 half{size * aspect, size};
        const Vec2 lo = boundsMin + half, hi = boundsMin + boundsSize - half;
        // When the view just fills the bounds, rounding can leave hi slightly under lo; std::clamp
        // needs lo <= hi, so hi is raised to it.
        at = {std::clamp(at.x, lo.x, std::max(lo.x, hi.x)), std::clamp(at.y, lo.y, std::max(lo.y, hi.y))};
    }
    object().setPosition({at.x, at.y, object().position().z});
    cam->orthographicSize = size;
}

}  // namespace platform
