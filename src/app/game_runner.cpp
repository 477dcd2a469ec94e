#include "app/game_runner.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

#include "app/ad_card.h"
#include "app/debug_overlay.h"
#include "app/local_services.h"
#include "app/store_card.h"
#include "app/text_fit_check.h"
#include "app/play_session.h"
#include "app/player_bot.h"
#include "backend_sdl/desktop_services.h"
#include "backend_sdl/gl_render_device.h"
#include "backend_sdl/photo_album.h"
#include "backend_sdl/png_file.h"
#include "backend_sdl/sdl_audio_device.h"
#include "backend_sdl/sdl_frame_grab.h"
#include "backend_sdl/sdl_render_device.h"
#include "backend_sdl/sdl_window.h"
#include "flow/reach_rules.h"
#include "core/game_manager.h"
#include "core/module.h"
#include "platform/services/ad_mediation.h"
#include "platform/util/atomic_file.h"
#include "platform/services/analytics.h"
#include "platform/content/asset_kinds.h"
#include "platform/device/audio.h"
#include "platform/content/content_check.h"
#include "platform/device/device_services.h"
#include "platform/device/photo_album.h"
#include "platform/scene/engine.h"
#include "platform/scene/input.h"
#include "platform/device/input_script.h"
#include "app/start_checks.h"
#include "platform/content/localization.h"
#include "platform/util/log.h"
#include "platform/render/renderer.h"
#include "platform/assets/resources.h"
#include "platform/content/scene_manager.h"
#include "platform/save/settings_store.h"
#include "platform/content/state_dump.h"
#include "platform/device/frame_grab.h"
#include "platform/scene/tween.h"
#include "services/ad_keys.h"

#ifndef DRESSUP_CONTENT_DIR
#define DRESSUP_CONTENT_DIR "content"
#endif
#ifndef DRESSUP_COOKED_DIR
#define DRESSUP_COOKED_DIR "cooked"
#endif
#ifndef DRESSUP_VERSION
#define DRESSUP_VERSION "0.0.0"
#endif
#ifndef DRESSUP_FONT
#define DRESSUP_FONT app::kShippedFont
#endif

namespace app {

using namespace platform;
using backend_sdl::saveRendererPng;

namespace {

constexpr double kFrameTime = 1.0 / 60;

// The soak's clock and figures: frame work times of each minute, reported with resident memory.
class Soak {
public:
    explicit Soak(int minutes) : minutes_(minutes), start_(std::chrono::steady_clock::now()), minuteStart_(start_) {}
    bool on() const { return minutes_ > 0; }
    bool going() const {
        return on() && std::chrono::steady_clock::now() - start_ < std::chrono::minutes(minutes_);
    }
    void frame(double seconds) {
        times_.push_back(seconds);
        const auto now = std::chrono::steady_clock::now();
        if (now - minuteStart_ < std::chrono::minutes(1)) return;
        minuteStart_ = now;
        std::sort(times_.begin(), times_.end());
        auto at = [&](double q) { return times_[std::min(times_.size() - 1, std::size_t(q * double(times_.size())))]; };
        std::printf("soak: minute %d: rss %.1f MB, frame median %.3f ms, p99 %.3f ms, %zu frames, %d levels\n",
                    ++minute_, residentMegabytes(), at(0.5) * 1e3, at(0.99) * 1e3, times_.size(), levels_);
        std::fflush(stdout);
        times_.clear();
    }
    // True once, two seconds after the bot finished a level.
    bool levelDone(double now) {
        if (finishedAt_ < 0) finishedAt_ = now;
        if (now - finishedAt_ < 2) return false;
        finishedAt_ = -1;
        ++levels_;
        return true;
    }
    // A level the bot has not finished in this long of play is stuck: an error, and the next one.
    static constexpr double kStuckSeconds = 300;
    // The end of a pass over every level: memory and open files, which should stay flat.
    void passDone() {
        std::printf("soak: pass %d: rss %.1f MB, %d open fds, %d levels\n", ++passes_, residentMegabytes(),
                    openFds(), levels_);
        std::fflush(stdout);
    }
    void botErrors(std::size_t n) { botErrors_ += n; }
    // The closing line, with memory and open files as they end beside the last pass's; false when
    // the bot met an error.
    bool report() const {
        std::printf("soak: %d levels in %d passes, %zu bot errors; at the end rss %.1f MB, %d open fds\n", levels_,
                    passes_, botErrors_, residentMegabytes(), openFds());
        return botErrors_ == 0;
    }

private:
    static int openFds() {
        std::error_code ec;
        int n = 0;
        for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec); !ec && it != std::filesystem::directory_iterator();
             it.increment(ec))
            ++n;
        return n - 1;  // the listing's own
    }
    static double residentMegabytes() {
        long pages = 0, resident = 0;
        if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
            std::fclose(f);
        }
        return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
    }

    int minutes_;
    std::chrono::steady_clock::time_point start_, minuteStart_;
    std::vector<double> times_;
    int minute_ = 0;
    int levels_ = 0;
    int passes_ = 0;
    std::size_t botErrors_ = 0;
    double finishedAt_ = -1;
};
const Color kClear{0.99f, 0.95f, 0.96f, 1};
// The scene a level is played in, which the soak reloads for each next level.
constexpr const char* kPlayScene = "MainGame";

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

std::string numbered(const std::string& dir, std::uint64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06llu.png", static_cast<unsigned long long>(frame));
    return dir + name;
}

// Headless, nothing reads the window layer's quit event: SIGTERM and SIGINT end the loop here, and
// the run ends as it would after its last frame.
volatile std::sig_atomic_t gStopAsked = 0;
extern "C" void askToStop(int) {
    gStopAsked = 1;
}

struct StopOnSignals {
    struct sigaction oldTerm {}, oldInt {};
    StopOnSignals() {
        gStopAsked = 0;
        struct sigaction on {};
        on.sa_handler = askToStop;
        sigemptyset(&on.sa_mask);
        sigaction(SIGTERM, &on, &oldTerm);
        sigaction(SIGINT, &on, &oldInt);
    }
    ~StopOnSignals() {
        sigaction(SIGTERM, &oldTerm, nullptr);
        sigaction(SIGINT, &oldInt, nullptr);
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;
};

std::string sceneList(const SceneManager& scenes) {
    std::string names;
    for (int i = 0; i < scenes.sceneCount(); ++i) names += (i ? ", " : "") + scenes.sceneName(i);
    return names;
}

}  // namespace

void readPicturesForChecks() {
    flow::setPictureReader([](const std::filesystem::path& file, flow::Picture& out) {
        return backend_sdl::readPngRgba(file, out.width, out.height, out.rgba);
    });
}

int runGame(const Options& o, std::chrono::steady_clock::time_point started) {
    readPicturesForChecks();
    const bool windowed = !o.headless && displayAvailable();
    const bool drawHeadless = !o.screenshot.empty() || !o.recordDir.empty() || o.soakMinutes > 0;

    backend_sdl::SdlLibraries sdl(windowed);
    std::unique_ptr<backend_sdl::SdlWindow> window;
    Vec2 screen = o.screen;
    if (windowed) {
        // Portrait at a comfortable height, keeping the screen's shape.
        const Vec2 size = o.screen * (960.0f / o.screen.y);
        window = std::make_unique<backend_sdl::SdlWindow>("Dress-Up Stories", size);
        if (!window->ok()) {
            logWarning("no window; running headless");
            window.reset();
        } else {
            screen = window->pixelSize();
            window->pointerFromDevice = !o.autoplay && o.replay.empty();
        }
    }

    // The device: sound, browser, network and identity. Headless runs stay silent and offline-safe.
    std::unique_ptr<backend_sdl::SdlAudioDevice> audio;
    std::unique_ptr<DeviceServices> services;
    if (window) {
        audio = std::make_unique<backend_sdl::SdlAudioDevice>();
        AudioDevice::setCurrent(audio.get());
        services = std::make_unique<backend_sdl::DesktopServices>(
            backend_sdl::DesktopOptions{.appVersion = DRESSUP_VERSION, .offline = o.offline});
    } else {
        auto headless = std::make_unique<HeadlessServices>(DRESSUP_VERSION);
        headless->setOffline(o.offline);
        services = std::move(headless);
    }
    DeviceServices::setCurrent(services.get());
    LocalServices outside(o, SettingsStore::defaultFolder(), window != nullptr);
    struct Restore {
        ~Restore() {
            AudioDevice::setCurrent(nullptr);
            DeviceServices::setCurrent(nullptr);
        }
    } restore;

    const std::filesystem::path content = o.content.empty() ? DRESSUP_CONTENT_DIR : o.content;
    PlaySession game(content, DRESSUP_COOKED_DIR, SettingsStore::defaultPath(), screen);
    Engine& engine = game.engine;
    Resources& resources = game.resources;
    SceneManager& scenes = game.scenes;
    SettingsStore& settings = game.settings;
    // Photos are drawn offscreen at the screen's size, in a window and headless alike.
    std::unique_ptr<backend_sdl::DesktopPhotoAlbum> album;
    if (sdl.ok()) {
        album = std::make_unique<backend_sdl::DesktopPhotoAlbum>(engine, &resources, DRESSUP_FONT);
        PhotoAlbum::setCurrent(album.get());
    }
    // In a window the stand-in's ads are seen: a card over the game until the ad closes.
    if (window && outside.ads()) AdCard::create(engine, *outside.ads());
    if (window) StoreCard::create(engine, outside.store());

    // Content that validate rejects still plays, but never quietly: the same report, as the run
    // starts. It reads every asset, so it waits until the first frame is on the screen.
    bool contentChecked = false;
    auto checkContentOnce = [&] {
        if (contentChecked) return;
        contentChecked = true;
        Resources checked(engine, resources.roots());
        const ContentCheck check = checkContent(checked);
        if (!check.errors.empty()) {
            logError("the content has problems; what they touch will not work (as dressup-author validate says):");
            for (const std::string& line : reportLines(check)) logError(line);
        }
    };

    // A window draws through our GL renderer, else SDL's; headless frames through SDL's software one.
    std::unique_ptr<backend_sdl::OffscreenTarget> offscreen;
    std::unique_ptr<RenderDevice> device;
    backend_sdl::GlRenderDevice* glDevice = nullptr;
    if (window && window->glContext()) {
        auto gl = std::make_unique<backend_sdl::GlRenderDevice>(window->window(), DRESSUP_FONT);
        if (gl->ok()) {
            glDevice = gl.get();
            device = std::move(gl);
        } else {
            logWarning("the OpenGL renderer cannot start; drawing through SDL's renderer");
            gl.reset();
            window.reset();
            window = std::make_unique<backend_sdl::SdlWindow>("Dress-Up Stories", o.screen * (960.0f / o.screen.y),
                                                              backend_sdl::SdlWindow::Drawing::SdlRenderer);
            window->pointerFromDevice = !o.autoplay && o.replay.empty();
        }
    }
    if (window && !device && window->renderer()) {
        device = std::make_unique<backend_sdl::SdlRenderDevice>(window->renderer(), DRESSUP_FONT);
    } else if (!window && drawHeadless && sdl.ok()) {
        offscreen = std::make_unique<backend_sdl::OffscreenTarget>(screen);
        if (offscreen->renderer())
            device = std::make_unique<backend_sdl::SdlRenderDevice>(offscreen->renderer(), DRESSUP_FONT);
    }
    std::unique_ptr<Renderer> renderer;
    if (device) renderer = std::make_unique<Renderer>(engine, *device, &resources);
    // The diary's keepsakes are cut from what is drawn.
    backend_sdl::SdlFrameGrab grab;
    struct GrabBinding {
        explicit GrabBinding(platform::FrameGrab* g) { platform::FrameGrab::setCurrent(g); }
        ~GrabBinding() { platform::FrameGrab::setCurrent(nullptr); }
    } grabBinding(renderer ? &grab : nullptr);
    auto cutGrabs = [&] {
        if (offscreen) return grab.cut(offscreen->surface());
        SDL_Surface* frame = glDevice ? glDevice->readFrame() : window ? backend_sdl::readRenderer(window->renderer()) : nullptr;
        grab.cut(frame);
        if (frame) SDL_FreeSurface(frame);
    };

    InputScript script;
    if (!o.replay.empty()) {
        ContentErrors errors;
        script = InputScript::load(o.replay, errors);
        for (const ContentError& e : errors) logError(e.describe());
        if (!errors.empty()) return 2;
    }

    // Refused before anything is written: stuck content, or a level the save could not hold.
    if (const std::vector<std::string> refusals = refusalsAtStart(game, o.level); !refusals.empty()) {
        logError("the game does not start:");
        for (const std::string& line : refusals) logError(line);
        return 2;
    }

    DebugOverlay overlay(engine);
    overlay.setVisible(o.overlay);
    if (o.coins >= 0) core::Module::cr_Coin(o.coins);
    if (o.level >= 1) core::Module::currentLevel(o.level);
    if (!o.language.empty()) {
        if (resources.list<platform::LocalizationTable>("Localization/" + o.language).empty()) {
            logError("--language: the content has no tables in '" + o.language + "'");
            return 2;
        }
        core::Module::language(o.language);
        game.localization.setLanguage(o.language);
    }
    // The game opens on the build list's first scene, the boot scene.
    const std::string first = o.scene.empty() ? scenes.sceneName(0) : o.scene;
    if (scenes.buildIndex(first) < 0) {
        logError("--scene: there is no scene '" + first + "'; the scenes are " + sceneList(scenes));
        return 2;
    }
    if (!scenes.loadScene(first)) return 2;
    Handle<PlayerBot> bot;
    Soak soak(o.soakMinutes);
    if (o.autoplay) bot = &engine.createObject("PlayerBot").addComponent<PlayerBot>();
    // The soak plays one level a bot, and moves the level on itself.
    if (bot && soak.on()) bot->levelsToPlay = 1;
    int playing = core::Module::currentLevel();  // the level the soak's bot is playing
    double levelStart = 0;                       // when, on the game's clock

    const int frames = o.frames >= 0 ? o.frames : window ? -1 : 180;
    auto last = std::chrono::steady_clock::now();
    bool reportedFirstFrame = false;
    std::string sceneShown;  // the scene whose first frame was last reported
    bool windowShot = false;
    bool wasPaused = false;
    bool recordFailed = false;  // a recorded frame that could not be written fails the run
    std::optional<StopOnSignals> signals;
    if (!window) signals.emplace();
    for (std::uint64_t f = 0; (frames < 0 && !soak.on()) || f < std::uint64_t(frames) || soak.going(); ++f) {
        if (gStopAsked) {
            logInfo("stopped by a signal after " + std::to_string(f) + " frames");
            break;
        }
        const auto frameStart = std::chrono::steady_clock::now();
        script.feed(f, kFrameTime, engine.screenSize(), engine.input());
        double delta = kFrameTime;
        if (window) {
            const auto events = window->pump(engine);
            if (events.quit) break;
            if (audio && audio->paused() != engine.paused()) audio->pauseAll(engine.paused());
            // Going away may be the last the game hears: what is only in memory goes to disk.
            if (engine.paused() && !wasPaused) core::Module::Flush();
            wasPaused = engine.paused();
            if (events.toggleOverlay) overlay.toggle();
            delta = std::min(0.1, std::chrono::duration<double>(frameStart - last).count());
        }
        last = frameStart;
        engine.step(float(delta));
        AudioDevice::current().advance(float(delta));
        const bool lastFrame = frames >= 0 && f + 1 == std::uint64_t(frames);
        const FrameOutput output = frameOutput(o, bool(window), f, frames);
        const bool recorded = offscreen && output.record;
        // The first frame of each scene is drawn, so its time to the screen is told.
        const bool newScene = scenes.activeSceneName() != sceneShown;
        const bool drawn = renderer && (output.draw || soak.on() || newScene || grab.pending());
        if (drawn) renderer->render(kClear);
        if (drawn && grab.pending()) cutGrabs();
        const double work =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        if (window && lastFrame && !o.screenshot.empty())
            windowShot = glDevice ? glDevice->savePng(o.screenshot) : saveRendererPng(window->renderer(), o.screenshot);
        if (window) window->present();
        if (!reportedFirstFrame && drawn) {
            reportedFirstFrame = true;
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            logInfo("first frame presented " + std::to_string(int(ms)) + " ms after start");
        }
        if (newScene && drawn) {
            sceneShown = scenes.activeSceneName();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            logInfo("first frame of '" + sceneShown + "' presented " + std::to_string(int(ms)) +
                    " ms after start, " + std::to_string(int(engine.time().realTime * 1000)) +
                    " ms on the game's clock");
        }
        overlay.update(delta, work);
        checkContentOnce();
        if (soak.on()) {
            soak.frame(work);
            // A level played, won and its reward taken: a moment to see the next one, then it
            // afresh, from the first once the last is done.
            const bool stuck = bot && !bot->done && engine.time().realTime - levelStart > Soak::kStuckSeconds;
            if (stuck)
                logError("soak: level " + std::to_string(playing) + " not finished in " +
                         std::to_string(int(Soak::kStuckSeconds)) + " s of play; the bot's last move: " +
                         (bot->moves.empty() ? std::string("none") : bot->moves.back()));
            if (stuck || (bot && bot->done && soak.levelDone(engine.time().realTime))) {
                soak.botErrors(bot->failures.size() + (stuck ? 1 : 0));
                // Until the win moves the saved level on by itself, the soak does: the next, or the
                // first after the last.
                const int last = core::GameManager::Instance ? core::GameManager::Instance->levelCount() : 1;
                if (core::Module::currentLevel() == playing || playing >= last)
                    core::Module::currentLevel(playing >= last ? 1 : playing + 1);
                if (playing >= last) soak.passDone();
                levelStart = engine.time().realTime;
                if (bot) engine.destroy(bot->object());
                // As the game's own level load: tweens still running on kept objects (the diary's
                // page turn, a fading popup) would otherwise go on into the next level.
                engine.tweens().killAll();
                if (!scenes.loadScene(kPlayScene)) return 2;
                playing = core::Module::currentLevel();
                bot = &engine.createObject("PlayerBot").addComponent<PlayerBot>();
                bot->levelsToPlay = 1;
            }
        }
        if (recorded && !recordFailed && !offscreen->savePng(numbered(o.recordDir, f))) recordFailed = true;
    }
    // A run stopped early still leaves its last frame.
    const bool stoppedEarly = frames >= 0 && engine.time().frameCount < std::uint64_t(frames);
    if (stoppedEarly && offscreen && renderer && !o.screenshot.empty()) renderer->render(kClear);

    checkContentOnce();  // a run of no frames still says so
    int status = 0;
    // A soak that met a bot error fails, with the level it was on still counted.
    if (soak.on()) {
        if (bot) soak.botErrors(bot->failures.size());
        if (!soak.report()) status = 1;
    }
    if (!settings.flush()) {
        logError("the save could not be written to " + SettingsStore::defaultPath().string());
        status = 1;
    }
    if (!o.screenshot.empty()) {
        if (windowShot || (offscreen && offscreen->savePng(o.screenshot)))
            std::printf("dressup: the last frame is in %s\n", o.screenshot.c_str());
        else
            status = 1;
    }
    if (recordFailed)
        status = 1;
    else if (!o.recordDir.empty() && offscreen)
        std::printf("dressup: frames are in %s/\n", o.recordDir.c_str());
    if (!o.dumpState.empty()) {
        std::ofstream out(o.dumpState, std::ios::binary);
        out << writeJson(dumpState(engine, settings, scenes.activeSceneName()));
        out.close();  // a full disk shows only when the last of it is written
        if (!out) {
            logError("cannot write " + o.dumpState);
            status = 1;
        }
    }
    std::printf("dressup: ran %llu frames in '%s' with %zu objects and %d tweens\n",
                static_cast<unsigned long long>(engine.time().frameCount), scenes.activeSceneName().c_str(),
                engine.objectCount(), engine.tweens().activeCount());
    return status;
}

}  // namespace app
