// dressup in a browser: the game on the page's canvas (src/backend_web), its frames driven by the
// browser's animation frames. `?autoplay` in the address lets the bot play (the page passes it on
// as --autoplay). The page reads window.dressup: frames run, the saved level and coins, the time to
// the first frame, the active scene, whether a popup is open, the coins the win popup shows and any
// error.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/ad_card.h"
#include "app/local_services.h"
#include "app/options.h"
#include "app/play_session.h"
#include "app/start_checks.h"
#include "app/player_bot.h"
#include "app/store_card.h"
#include "backend_gl/gl_device.h"
#include "backend_web/web_audio_device.h"
#include "backend_web/web_canvas.h"
#include "backend_web/web_frame_grab.h"
#include "backend_web/web_gl_device.h"
#include "backend_web/web_level_files.h"
#include "backend_web/web_photo_album.h"
#include "backend_web/web_services.h"
#include "backend_web/web_storage.h"
#include "audio/sound_manager.h"
#include "core/module.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics.h"
#include "platform/device/audio.h"
#include "platform/device/device_services.h"
#include "platform/device/frame_grab.h"
#include "platform/util/log.h"
#include "platform/render/renderer.h"
#include "platform/save/settings_store.h"
#include "ui/dialog_manager.h"
#include "ui/ui_controller.h"
#include "ui/win_popup.h"

#ifndef DRESSUP_VERSION
#define DRESSUP_VERSION "0.0.0"
#endif

namespace {

using namespace platform;

// Where the page's packaged data puts the content, the cooked art and the glyph atlas.
constexpr const char* kContent = "/content";
constexpr const char* kCooked = "/cooked";
constexpr const char* kGlyphs = "/glyphs/dejavu";
const Color kClear{0.99f, 0.95f, 0.96f, 1};

EM_JS(void, publishFrame, (double frames, int level, int coins, double firstFrameMs, const char* scene, int popup,
                           const char* winCoins), {
    if (!window.dressup) {
        window.dressup = {frames: 0, level: 0, coins: 0, firstFrameMs: firstFrameMs, scene: "", error: ""};
    }
    const d = window.dressup;
    d.firstFrameMs = firstFrameMs;
    d.frames = frames;
    d.level = level;
    d.coins = coins;
    d.scene = UTF8ToString(scene);
    d.popup = popup !== 0;
    d.winCoins = UTF8ToString(winCoins);
});

// The page shows its own page for a browser that cannot draw.
EM_JS(void, cannotDraw, (), {
    if (window.dressupCannotDraw) window.dressupCannotDraw();
});

EM_JS(void, publishError, (const char* error), {
    if (!window.dressup) window.dressup = {frames: 0, level: 0, coins: 0, firstFrameMs: 0, scene: "", error: ""};
    window.dressup.error = UTF8ToString(error);
});

// performance.now() when the page's first script ran (web/index.html), so the time to the first
// frame counts loading the code and the data too.
EM_JS(double, pageStart, (), { return typeof window.dressupPageStart === "number" ? window.dressupPageStart : 0; });

// A step of the start, in the page's timings (ms after the page started) beside the page's own
// marks, so the loading's report says where the time before the first frame goes.
EM_JS(void, markStart, (const char* what), {
    if (!window.dressup) return;
    window.dressup.timings = window.dressup.timings || {};
    window.dressup.timings[UTF8ToString(what)] = Math.round(performance.now() - (window.dressupPageStart || 0));
});

struct WebGame {
    explicit WebGame(const app::Options& o)
        : canvas("#canvas"),
          services(DRESSUP_VERSION),
          session(kContent, kCooked, SettingsStore::defaultPath(), canvas.pixelSize()) {
        markStart("session");
        DeviceServices::setCurrent(&services);
        AudioDevice::setCurrent(&audio);
        // The page answers the store's dialog as a window does.
        outside = std::make_unique<app::LocalServices>(o, SettingsStore::defaultFolder(), true);
        if (outside->ads()) app::AdCard::create(session.engine, *outside->ads());
        app::StoreCard::create(session.engine, outside->store());
        session.settings.afterWrite = backend_web::syncSaves;
        session.settings.copying = backend_web::savesCopying;
        canvas.pointerFromDevice = !o.autoplay;
        if (canvas.ok()) device = backend_web::makeWebGlDevice(canvas, kGlyphs);
        if (device && device->ok()) renderer = std::make_unique<Renderer>(session.engine, *device, &session.resources);
        markStart("device");
        if (renderer) {
            album = std::make_unique<backend_web::WebPhotoAlbum>(*renderer, "#canvas");
            platform::PhotoAlbum::setCurrent(album.get());
        }
        // The diary's keepsakes are cut from what is drawn.
        if (renderer) platform::FrameGrab::setCurrent(&grab);
        // Refused before the save is touched, with the lines the validator gives.
        const std::vector<std::string> refusals = app::refusalsAtStart(session, o.level);
        for (const std::string& line : refusals) platform::logError(line);
        markStart("checks");
        if (refusals.empty()) {
            if (o.coins >= 0) core::Module::cr_Coin(o.coins);
            if (o.level >= 1) core::Module::currentLevel(o.level);
        }
        const std::string first = o.scene.empty() ? session.scenes.sceneName(0) : o.scene;
        if (!refusals.empty()) {
            error = "the game does not start: " + refusals.front();
        } else if (!renderer) {
            error = "this browser gives the game no WebGL";
            cannotDraw();
        } else if (!session.scenes.loadScene(first)) {
            error = "the scene '" + first + "' does not load";
        }
        markStart("scene");
        if (o.autoplay && error.empty())
            session.engine.createObject("PlayerBot").addComponent<app::PlayerBot>();
    }

    void frame() {
        if (!error.empty()) return;
        const double now = emscripten_get_now();
        const double delta = last < 0 ? 1.0 / 60 : std::min(0.1, (now - last) / 1000);
        last = now;
        // Sound opens once the first frame is on the screen, not before it.
        if (firstFrameMs >= 0) audio.begin();
        canvas.pump(session.engine);
        if (canvas.takeHistoryBack()) browserBack();
        // A later level's voice clips are listed once its package is in.
        if (levelFiles.newlyArrived())
            if (audio::SoundManager* sound = audio::SoundManager::Instance.get()) sound->GetVoiceSound();
        const bool paused = session.engine.paused();
        if (paused != audio.paused()) audio.pauseAll(paused);
        // A hidden tab may be closed without another word: what is only in memory is saved now.
        if (paused && !wasPaused) core::Module::Flush();
        wasPaused = paused;
        session.engine.step(float(delta));
        if (firstFrameMs < 0) markStart("firstStep");
        AudioDevice::current().advance(float(delta));
        renderer->render(kClear);
        if (grab.pending()) grab.cut(device->readFrame());
        if (firstFrameMs < 0) {
            firstFrameMs = emscripten_get_now() - pageStart();
            logInfo("first frame drawn " + std::to_string(int(firstFrameMs)) + " ms after the page started");
        }
        publishFrame(double(session.engine.time().frameCount), core::Module::currentLevel(), core::Module::cr_Coin(),
                     firstFrameMs, session.scenes.activeSceneName().c_str(), popupOpen() ? 1 : 0, winCoins().c_str());
    }

    // The coins the open win popup shows; empty when it is not open.
    static std::string winCoins() {
        const ui::WinPopUp* win = ui::UIController::win();
        return win && win->isOpen() && win->coinText ? win->coinText->text : std::string();
    }

    // What the back key would close: a dialog of the stack, or a popup or card over the play (the
    // settings, the store).
    bool popupOpen() {
        const ui::DialogManager* dialogs = ui::DialogManager::Instance.get();
        return (dialogs && dialogs->isOnPopup()) || !session.engine.cards().names().empty();
    }
    // The browser's back closes an open popup, as the back key does; with none open the browser
    // goes back from the game, once the save has landed.
    void browserBack() {
        if (popupOpen()) {
            session.engine.input().queueBack();
            canvas.keepHistoryEntry();
            return;
        }
        core::Module::Flush();
        backend_web::syncSavesAndLeave();
    }

    backend_web::WebCanvas canvas;
    backend_web::WebServices services;
    backend_web::WebAudioDevice audio;
    std::unique_ptr<app::LocalServices> outside;
    app::PlaySession session;
    std::unique_ptr<backend_gl::GlDevice> device;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<backend_web::WebPhotoAlbum> album;
    backend_web::WebFrameGrab grab;
    backend_web::WebLevelFiles levelFiles;
    std::string error;
    double last = -1, firstFrameMs = -1;
    bool wasPaused = false;
};

WebGame* gGame = nullptr;

void runFrame() {
    gGame->frame();
}

}  // namespace

int main(int argc, char** argv) {
    // The save goes to the IndexedDB mount the page has read in before this runs.
    setenv("XDG_DATA_HOME", backend_web::kSaveFolder, 1);
    std::string error;
    auto options = app::parseOptions(argc, argv, error);
    if (!options) {
        logError("dressup: " + error);
        publishError(error.c_str());
        return 2;
    }
    // Lives as long as the page: the browser calls each frame after main has returned.
    gGame = new WebGame(*options);
    if (!gGame->error.empty()) {
        logError("dressup: " + gGame->error);
        publishError(gGame->error.c_str());
        return 1;
    }
    emscripten_set_main_loop(runFrame, 0, false);
    return 0;
}
