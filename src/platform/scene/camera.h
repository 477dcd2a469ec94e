// Cameras: the orthographic main camera with its screen, viewport and world conversions, and a
// rig of virtual cameras that the main camera blends between.
#pragma once

#include "platform/scene/component.h"

namespace platform {

// Looks along +z from its object's position. Screen points are pixels (origin lower-left); their z
// is a depth in front of the camera, so a world point at depth 10 from a camera at z -10 has z 0.
class Camera : public ComponentOf<Camera> {
public:
    float orthographicSize = 960;  // half the visible height, in world units

    float aspect() const;  // screen width / height
    Vec2 screenSize() const;
    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 world) const;
    Vec3 screenToViewport(Vec3 screen) const;
    Vec3 viewportToScreen(Vec3 viewport) const;
    Vec3 worldToViewport(Vec3 world) const { return screenToViewport(worldToScreen(world)); }
    Vec3 viewportToWorld(Vec3 viewport) const { return screenToWorld(viewportToScreen(viewport)); }

    void OnCreate() override;  // the first camera becomes the main one
    void OnDestroy() override;
    const char* typeName() const override { return "Camera"; }
};

// A placement the rig can put the main camera in: a size and, optionally, a node to follow.
class VirtualCamera : public ComponentOf<VirtualCamera> {
public:
    float orthographicSize = 960;
    int priority = 0;
    Handle<Object> follow;  // when set, the camera sits on it (keeping its own z)

    Vec3 placement() const;
    void OnActivate() override;
    void OnDeactivate() override;
    std::uint64_t activationSerial() const { return serial_; }
    const char* typeName() const override { return "VirtualCamera"; }

private:
    std::uint64_t serial_ = 0;
};

// On the main camera's object: each late tick moves the camera to the live virtual camera (active,
// highest priority, the most recently activated on a tie), blending over `blendTime` seconds.
class CameraRig : public ComponentOf<CameraRig> {
public:
    float blendTime = 0.5f;  // seconds of game time; 0 cuts
    // The world rectangle the view stays inside (a size of zero: anywhere). A shot that would show
    // past its edges is moved back in, and one larger than it is narrowed to fit.
    Vec2 boundsMin, boundsSize;

    VirtualCamera* liveCamera() const;
    void OnLateTick() override;
    const char* typeName() const override { return "CameraRig"; }

private:
    Handle<VirtualCamera> live_;
    Vec3 fromPos_;
    float fromSize_ = 0;
    float blendElapsed_ = 0;
};

}  // namespace platform
