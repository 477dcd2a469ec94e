// The developer panel (its button shows on test devices only): jump to any level of the
// catalogue, change the game speed, hide app-open, interstitial and banner ads for the run.
#pragma once

#include <optional>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/widgets.h"

namespace platform {
class SceneManager;
}

namespace ui {

class CheatController : public platform::ComponentOf<CheatController> {
public:
    // Read by the ad controller before app-open, interstitial and banner ads; lasts for the run.
    static inline bool shouldHideInterstitialAds = false;

    platform::Handle<platform::InputField> levelField;
    platform::Handle<platform::Slider> speedSlider;
    platform::Handle<platform::Toggle> adsToggle;

    // Panel actions
    void Spawn();
    void OnAdsToggleValueChange(bool value);
    void OnSpeedSliderValueChange(float value);
    void OnClickLoadLevel();
    void OnClickClose();

    // The level number typed in `text`, when it is a whole number of a level in the catalogue.
    static std::optional<int> levelNumber(std::string_view text);

    void OnCreate() override;
    void OnStart() override;
    const char* typeName() const override { return "CheatController"; }
};

}  // namespace ui
