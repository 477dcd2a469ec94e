/*
 * Builds a camera, a world-space canvas, a title, a button and a star in code, then plays the
 * player's part by queueing pointer input. The title's story types a line and counts down, the
 * button logs its events, and the star rocks through a looping sequence. The DemoButton here is
 * local to the unnamed namespace and separate from app::DemoButton in demo_components.h; including
 * that header would make the name ambiguous.
 */
#include "app/engine_demo.h"

#include <string>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/widgets.h"

namespace app {

using namespace platform;

namespace {

// Says what happens to it, and bounces when clicked.
class DemoButton : public ComponentOf<DemoButton>, public ClickHandler, public PressHandler {
public:
    int clicks = 0;
    void OnStart() override { logInfo("button: ready"); }
    void OnPointerPress(const PointerEvent&) override {
        logInfo("button: pressed");
        object().setLocalScale({0.95f, 0.95f, 1});
    }
    void OnPointerClick(const PointerEvent&) override {
        ++clicks;
        logInfo("button: clicked (" + std::to_string(clicks) + ")");
        object().setLocalScale(Vec3::one());
        engine().tweens().punchScale(object(), {0.2f, 0.2f, 0}, 0.4f, 6, 0.5f);
    }
};

// Types its line out, then counts down with a routine.
class DemoStory : public ComponentOf<DemoStory> {
public:
    Handle<Text> label;
    // The label must be set by the time this runs, since it is used unchecked. Typing and
    // countdown start together; neither waits for the other.
    void OnStart() override {
        engine()
            .tweens()
            .typeText(*label, "Welcome to <color=#e2557a>Dress-Up</color> Stories!", 1.5f)
            .onComplete([] { logInfo("story: line typed out"); });
        startRoutine(Countdown());
    }

private:
    // Three waits of half a second, so the last line comes about 1.5 s after the start, close to
    // when the typing ends.
    Routine Countdown() {
        for (int i = 3; i > 0; --i) {
            logInfo("story: " + std::to_string(i) + "...");
            co_await waitSeconds(0.5);
        }
        // to_string gives six decimals and the first four characters are kept: 1.516667 shows as
        // 1.51, cut rather than rounded.
        logInfo("story: the curtain rises at t=" + std::to_string(engine().time().gameTime).substr(0, 4) +
                " s");
    }
};

}  // namespace

void buildEngineDemo(Engine& engine) {
    Object& cam = engine.createObject("Main Camera");
    // The middle of the 1080 x 1920 canvas, ten units in front of it.
    cam.setPosition({540, 960, -10});
    cam.addComponent<Camera>();

    Object& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>().mode = Canvas::Mode::World;
    canvas.setSizeDelta({1080, 1920});
    canvas.setPosition({540, 960, 0});

    Object& title = engine.createObject("Title", &canvas);
    title.setSizeDelta({900, 200});
    title.setAnchoredPosition({0, 500});
    Text& text = title.addComponent<Text>();

    Object& button = engine.createObject("PlayButton", &canvas);
    button.setSizeDelta({400, 160});
    button.setAnchoredPosition({0, -400});
    button.addComponent<Image>();
    button.addComponent<DemoButton>();

    Object& star = engine.createObject("Star", &canvas);
    star.setSizeDelta({120, 120});
    star.addComponent<Image>();
    // Half a second out to 45 degrees and half a second back, repeated for ever.
    auto spin = engine.tweens().sequence();
    spin.append(engine.tweens().localRotate(star, {0, 0, 45}, 0.5f))
        .append(engine.tweens().localRotate(star, {0, 0, 0}, 0.5f))
        .setLoops(-1);

    title.addComponent<DemoStory>().label = text;

    // The player taps the button half a second in: the button's centre on screen.
    Camera* camera = engine.mainCamera();
    // The canvas lies in the world, so the button's position has to go through the camera created
    // above to become a screen point.
    Vec3 at = camera->worldToScreen(button.position());
    // Thirty samples with the finger up, one for each frame, hold the tap back: half a second at
    // 60 frames a second.
    for (int i = 0; i < 30; ++i) engine.input().queue({false, at.xy()});
    engine.input().tap(at.xy());
}

}  // namespace app
