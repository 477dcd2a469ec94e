#include "ui/camera_dynamic_zoom.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"
#include "platform/scene/input.h"

namespace ui {

using platform::Vec2;
using platform::Vec3;
using platform::VirtualCamera;

namespace {
constexpr Vec2 kFocus{0.5f, 0.8f};  // viewport point where the zoom is closest
constexpr float kMinSize = 640;

// Whole units, toward zero. The formulas' constants are rounded, so a size meant to be whole can
// land a hair under it when the arithmetic is done wider or fused (1079.99997 at 19.5:9); a
// thousandth of slack keeps it whole on every target.
std::int32_t wholeSize(float size) {
    return static_cast<std::int32_t>(size + 0.001f);
}

void setLive(const platform::Handle<VirtualCamera>& camera, bool live) {
    if (VirtualCamera* c = camera.get()) c->object().setActive(live);
}
}  // namespace

float CameraDynamicZoom::screenRatio() const {
    const Vec2 size = engine().screenSize();
    return size.x > 0 ? size.y / size.x : 1.0f;
}

bool CameraDynamicZoom::mainCameraLive() const {
    const VirtualCamera* c = mainvirtualCamera.get();
    return c && c->object().activeInHierarchy();
}

std::int32_t CameraDynamicZoom::CalculateOriginCameraSize() const {
    const float r = screenRatio();
    return wholeSize((r - 1.7777778f) / 0.38888896f * 120.0f + 960.0f);
}

std::int32_t CameraDynamicZoom::CalculateMaxOrthoGraphicSize() const {
    const float r = screenRatio();
    const float t = std::max(0.0f, (r - 1.3333334f) / -0.44444442f + 1.0f);
    return wholeSize(t * -300.0f + 1280.0f);
}

float CameraDynamicZoom::CalculateOrthographicSize() const {
    const platform::Camera* camera = mainCamera.get();
    const platform::Object* h = hand.get();
    Vec2 v = kFocus;
    if (camera && h) v = camera->worldToViewport(h->position()).xy();
    const float d = platform::distance(v, kFocus);
    const float d0 = platform::distance(originCameraTargetPos.xy(), kFocus);
    // A drag that began on the focus point has no scale to measure by: any distance is the most.
    float size = d0 > 0 ? d * kMinSize / d0 + kMinSize : (d > 0 ? float(maxOrthoGraphicSize) : kMinSize);
    // The floor wins on screens so wide that the largest size falls under it.
    return std::max(kMinSize, std::min(size, float(maxOrthoGraphicSize)));
}

Vec3 CameraDynamicZoom::CalculateCameraTargetPosition() const {
    const platform::Camera* camera = mainCamera.get();
    if (mainCameraLive() || !camera) return {540, 960, -10};
    const Vec2 pointer = engine().input().pointerPosition();
    const float height = engine().screenSize().y;
    const float y = std::clamp(pointer.y, 4 * height / 5, height);
    const Vec3 world = camera->screenToWorld({pointer.x, y, 0});
    return {540, world.y, -10};
}

float CameraDynamicZoom::restingSize() const {
    const float origin = float(CalculateOriginCameraSize());
    if (playAreaSize.x <= 0 || playAreaSize.y <= 0) return origin;
    // The origin size zooms in on tall phones and tablets past what the room holds; the play area
    // decides then, so the book and her whole figure stay on the screen.
    const float r = screenRatio();
    return std::max({origin, playAreaSize.y / 2, playAreaSize.x * r / 2});
}

void CameraDynamicZoom::placeRestingView() {
    placedFor_ = engine().screenSize();
    VirtualCamera* c = mainvirtualCamera.get();
    if (!c) return;
    c->orthographicSize = restingSize();
    if (playAreaSize.x > 0 && playAreaSize.y > 0) {
        const Vec2 centre = playAreaMin + playAreaSize * 0.5f;
        c->object().setPosition({centre.x, centre.y, c->object().position().z});
    }
}

void CameraDynamicZoom::OnActivate() {
    if (platform::Camera* c = engine().mainCamera()) mainCamera = c;
    setLive(mainvirtualCamera, true);
    placeRestingView();
    maxOrthoGraphicSize = CalculateMaxOrthoGraphicSize();
    setLive(interactiveVirtualCamera, false);
    originCameraTargetPos = {0, 0, 0};
}

void CameraDynamicZoom::OnDeactivate() {
    setLive(mainvirtualCamera, true);
}

void CameraDynamicZoom::StartDynamicCamera() {
    // Sized with the previous drag's origin, then the origin moves to where this drag begins.
    if (VirtualCamera* c = interactiveVirtualCamera.get()) c->orthographicSize = CalculateOrthographicSize();
    setLive(interactiveVirtualCamera, true);
    if (const platform::Camera* camera = mainCamera.get())
        originCameraTargetPos = camera->screenToViewport(Vec3(engine().input().pointerPosition(), 0));
    setLive(mainvirtualCamera, false);
    if (platform::Object* target = cameraTarget.get()) target->setPosition(CalculateCameraTargetPosition());
}

void CameraDynamicZoom::StopDynamicCamera() {
    originCameraTargetPos = {0, 0, 0};
    setLive(mainvirtualCamera, true);
    setLive(interactiveVirtualCamera, false);
}

void CameraDynamicZoom::OnTick() {
    // A resized window gets its view again.
    if (engine().screenSize() != placedFor_) {
        placeRestingView();
        maxOrthoGraphicSize = CalculateMaxOrthoGraphicSize();
    }
    if (!engine().input().pointerHeld()) return;
    if (VirtualCamera* c = interactiveVirtualCamera.get()) c->orthographicSize = CalculateOrthographicSize();
    if (platform::Object* target = cameraTarget.get()) target->setPosition(CalculateCameraTargetPosition());
}

}  // namespace ui
