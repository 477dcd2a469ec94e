#include "ui/cheat_controller.h"

#include <charconv>
#include <cmath>

#include "core/game_manager.h"
#include "core/module.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/content/scene_manager.h"

namespace ui {

using platform::logWarning;

namespace {
std::string_view trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}
}  // namespace

std::optional<int> CheatController::levelNumber(std::string_view text) {
    std::string_view digits = trimmed(text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        logWarning("CheatController: '" + std::string(text) + "' is not a level number");
        return std::nullopt;
    }
    // A stored level with no record would send every later screen past the end of its lists.
    // Without the catalogue's owner no level is known, so none is accepted.
    core::GameManager* manager = core::GameManager::Instance.get();
    const int size = manager ? manager->levelCount() : 0;
    if (n < 1 || n > size) {
        logWarning("CheatController: there is no level " + std::to_string(n) + " (the catalogue has " +
                   std::to_string(size) + ")");
        return std::nullopt;
    }
    return n;
}

void CheatController::OnCreate() {
    // The panel's widgets answer to this panel alone. A copy made by Spawn starts with the
    // original's listeners copied into its widgets; they are replaced here, not doubled.
    const platform::Handle<CheatController> self(this);
    engine().cards().opened("CheatPanel", object(), [self] {
        if (self) self->OnClickClose();
    });
    if (platform::Slider* slider = speedSlider.get()) {
        slider->onValueChanged.clear();
        slider->onValueChanged.add([self](float v) {
            if (self) self->OnSpeedSliderValueChange(v);
        });
    }
    if (platform::Toggle* toggle = adsToggle.get()) {
        toggle->onValueChanged.clear();
        toggle->onValueChanged.add([self](bool on) {
            if (self) self->OnAdsToggleValueChange(on);
        });
    }
}

void CheatController::OnStart() {
    if (platform::Slider* slider = speedSlider.get())
        slider->setValueWithoutNotify(engine().time().timeScale);
    if (platform::Toggle* toggle = adsToggle.get()) toggle->setIsOnWithoutNotify(shouldHideInterstitialAds);
}

void CheatController::Spawn() {
    platform::Object& copy = engine().instantiate(object(), object().parent());
    copy.setActive(true);
}

void CheatController::OnAdsToggleValueChange(bool value) {
    shouldHideInterstitialAds = value;
}

// Tweens and timed waits follow the game speed; real-time delayed calls do not.
void CheatController::OnSpeedSliderValueChange(float value) {
    engine().time().timeScale = value > 0 ? value : 0;  // never backwards (nor NaN)
}

void CheatController::OnClickLoadLevel() {
    const platform::InputField* field = levelField.get();
    if (!field) return;
    const std::optional<int> level = levelNumber(field->text());
    if (!level) return;
    core::Module::currentLevel(*level);
    platform::SceneManager* scenes = core::Module::scenes();
    if (!scenes)
        return logWarning("CheatController: no scene manager bound; level " + std::to_string(*level) +
                          " starts at the next scene load");
    scenes->loadScene(scenes->activeSceneName());
}

void CheatController::OnClickClose() {
    engine().destroy(object());
}

}  // namespace ui
