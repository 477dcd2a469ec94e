/*
 * Each handler hands its tweens to the engine and returns, so nothing here runs per frame; scale,
 * rotation and label text then change as the tweens advance. Registration ties the names content
 * uses to these types and fields.
 */
#include "app/demo_components.h"

#include "audio/sound_manager.h"
#include "platform/content/component_registry.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/scene/tween.h"

namespace app {

using namespace platform;

void DemoTypewriter::OnStart() {
    if (auto* label = object().getComponent<Text>()) {
        label->text.clear();
        engine().tweens().typeText(*label, text, duration).setDelay(delay);
    }
}

void DemoButton::OnPointerPress(const PointerEvent&) {
    // A bounce still running from the last tap would go on writing the scale over the pressed
    // size.
    engine().tweens().kill(object(), true);
    object().setLocalScale({0.95f, 0.95f, 1});
}

void DemoButton::OnPointerClick(const PointerEvent&) {
    ++taps;
    logInfo("demo: the button was tapped (" + std::to_string(taps) + ")");
    // Undo the 0.95 of the press first, so the punch swings around full size.
    object().setLocalScale(Vec3::one());
    engine().tweens().punchScale(object(), {0.15f, 0.15f, 0}, 0.4f, 6, 0.5f);
    if (counter) counter->text = "Taps: <b>" + std::to_string(taps) + "</b>";
    // Each tap clicks and sends the music through its fade: down, the switch, back up.
    if (auto* sound = audio::SoundManager::Instance.get()) {
        sound->PlayAudioClip(sound->mainButton);
        sound->PlayBackgroundSound(sound->listMusicMainMenu);
    }
}

void DemoSpin::OnStart() {
    auto seq = engine().tweens().sequence();
    // Linear easing and a whole turn hide the seam between loops: at the default 4 seconds that is
    // a steady 90 degrees a second, repeated without end.
    seq.append(engine().tweens().localRotate(object(), {0, 0, -360}, secondsPerTurn).setEase(Ease::Linear))
        .setLoops(-1);
}

void registerDemoComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<DemoTypewriter>("DemoTypewriter")
        .field("text", &DemoTypewriter::text)
        .field("duration", &DemoTypewriter::duration)
        .field("delay", &DemoTypewriter::delay);
    r.add<DemoButton>("DemoButton").field("counter", &DemoButton::counter);
    r.add<DemoSpin>("DemoSpin").field("secondsPerTurn", &DemoSpin::secondsPerTurn);
}

}  // namespace app
