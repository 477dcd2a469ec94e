// The touch button of every screen: a press plays the click sound and shrinks the button, a
// release restores it, a click runs its actions.
#pragma once

#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/events.h"
#include "ui/action_list.h"

namespace ui {

class UIButton : public platform::ComponentOf<UIButton>,
                 public platform::PressHandler,
                 public platform::ReleaseHandler,
                 public platform::ClickHandler {
public:
    platform::Vec3 localScaleOld = platform::Vec3::one();
    float scaleRate = 0.95f;
    bool isFxz = true;  // false: a press does not shrink the button
    // The actions bound in content plus at most one set by code (SetUpEvent).
    ActionList ClickEvent;

    // Replaces the action set by code before; the bound ones stay.
    void SetUpEvent(std::function<void()> action);

    void OnStart() override;
    void OnDeactivate() override;
    void OnPointerPress(const platform::PointerEvent& e) override;
    void OnPointerRelease(const platform::PointerEvent& e) override;
    void OnPointerClick(const platform::PointerEvent& e) override;
    const char* typeName() const override { return "UIButton"; }

private:
    void rememberScale();
    bool scaleKnown_ = false;
    bool pressed_ = false;  // shrunk by a press that has not ended yet
};

}  // namespace ui
