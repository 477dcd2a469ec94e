// Zooms and pans the camera while the hand carries an item: the interactive virtual camera follows
// `cameraTarget` and widens with the hand's distance from the focus point near the top of the
// screen; otherwise the main virtual camera frames the whole play area. The hand actor calls
// StartDynamicCamera when it picks an item and StopDynamicCamera when it lets go.
#pragma once

#include <cstdint>

#include "platform/scene/camera.h"
#include "platform/scene/component.h"

namespace ui {

class CameraDynamicZoom : public platform::ComponentOf<CameraDynamicZoom> {
public:
    platform::Handle<platform::Camera> mainCamera;
    platform::Handle<platform::VirtualCamera> interactiveVirtualCamera, mainvirtualCamera;
    platform::Handle<platform::Object> cameraTarget;  // followed by the interactive camera
    platform::Handle<platform::Object> hand;
    platform::Vec3 originCameraTargetPos;  // the pointer's viewport position when the drag began
    std::int32_t maxOrthoGraphicSize = 0;
    // The part of the world the resting view must show whole on any screen (her, the book, the
    // band kept for the banner), lower-left corner and size; a size of zero: no such part.
    platform::Vec2 playAreaMin, playAreaSize;

    void StartDynamicCamera();
    void StopDynamicCamera();

    // 960 at 16:9, 1080 at 19.5:9 (r = height / width of the screen).
    std::int32_t CalculateOriginCameraSize() const;
    // 980 at 4:3, 1280 at 16:9 and taller.
    std::int32_t CalculateMaxOrthoGraphicSize() const;
    // 640 with the hand on the focus point (0.5, 0.8), growing with its distance from it.
    float CalculateOrthographicSize() const;
    platform::Vec3 CalculateCameraTargetPosition() const;
    // The resting view's size: the origin size, or more when that would cut into the play area.
    float restingSize() const;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnTick() override;
    const char* typeName() const override { return "CameraDynamicZoom"; }

private:
    float screenRatio() const;  // height / width
    bool mainCameraLive() const;
    void placeRestingView();
    platform::Vec2 placedFor_;  // the screen size the resting view was placed for
};

}  // namespace ui
