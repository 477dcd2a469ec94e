/*
 * Turns the command line into an Options value and decides, frame by frame, what a run draws.
 * parseOptions walks the arguments once, checking numbers, words and ad settings as it meets them,
 * and stops at the first problem with a message in `error`; files and folders are only noted as
 * text and not opened here. frameOutput works from the result and keeps no state, so the same
 * arguments give the same answer. Its remainder by `every` relies on the parser refusing 0.
 */
#include "app/options.h"

#include <algorithm>
#include <cstdlib>

#include "platform/services/ad_mediation.h"
#include <vector>

namespace app {

// Printed by main: to stdout with status 0 for --help, to stderr after the message with status 2
// for a bad argument. The defaults quoted here, such as 1080x1920 and 30, are typed by hand and
// follow the initialisers in Options, so change both together.
const char* const kUsage =
    "usage: dressup [options]\n"
    "  --headless          no window, even when a display is there\n"
    "  --frames N          stop after N frames (headless default: 180)\n"
    "  --screen WxH        the screen in pixels (default 1080x1920; the window opens at half that)\n"
    "  --screenshot FILE   write the last frame as PNG\n"
    "  --record DIR        write numbered PNGs into DIR ...\n"
    "  --every N           ... every N frames (default 30)\n"
    "  --replay FILE       play the pointer actions of a script (JSON; docs/REPLAYS.md)\n"
    "  --dump-state FILE   write the settings, scene, level and scene tree as JSON at the end\n"
    "  --offline           behave as if the network were down\n"
    "  --overlay           show the debug overlay (F3 toggles it in the window)\n"
    "  --scene NAME        start in this scene of the build list\n"
    "  --autoplay          a bot plays by pointer: the intro, then the dressing step\n"
    "  --coins N           set the saved coin balance to N before starting (to try coin unlocks)\n"
    "  --level N           start the play scene at level N (as the developer panel's level jump)\n"
    "  --language CODE     save CODE as the language and play in it (as the settings popup does): en, fr\n"
    "  --content DIR       the content folder\n"
    "  --ads local|none    the local ad service (default), or no ads at all\n"
    "  --ad KEY=VALUE      how the local ad service behaves: fill=0|1, init, load and play (seconds),\n"
    "                      show_fails=0|1, reward=before|after|never, reward_lag (seconds)\n"
    "  --ad-keys FILE      the ad service's key and unit ids (JSON; never logged)\n"
    "  --ad-settings FILE  how the local ad service behaves, as a JSON object of the --ad keys\n"
    "  --remote-config FILE  the remote configuration's values (JSON object; default: beside the save)\n"
    "  --push-message TEXT a push message to deliver (\"key=value;key=value\" or a body text)\n"
    "  --purchase bought|cancelled|declined  how the local store answers (default: the player\n"
    "                      answers in a window; bought headless)\n"
    "  --store-key FILE    the local store's receipt signing key (default: beside the save)\n"
    "  --soak MINUTES      headless: the bot plays every level in a loop, drawn offscreen; each minute\n"
    "                      prints resident memory and the frame time's median and 99th percentile\n"
    "  --help              show this text\n";

namespace {
// Accepts a decimal number only when strtol uses the whole string: 12x stops at the x and is
// refused. The empty check is needed because strtol reads an empty string as 0 with nothing left
// over. A number too large for long comes back as LONG_MAX, which is past the limits used here, so
// it is refused as well. `out` is written only on success.
bool wholeNumber(const std::string& s, int& out, int min, int max) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || v < min || v > max) return false;
    out = int(v);
    return true;
}
}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it as an
        // option; even a value that begins with dashes is taken. With none left it sets `error`
        // itself, which is why the callers just return.
        auto value = [&]() -> const std::string* {
            if (i + 1 < args.size()) return &args[++i];
            error = a + " needs a value";
            return nullptr;
        };
        const std::string* v = nullptr;
        if (a == "--help") {
            error = "help";
            return std::nullopt;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--overlay") {
            o.overlay = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--coins") {
            if (!(v = value())) return std::nullopt;
            if (!wholeNumber(*v, o.coins, 0, 1'000'000'000)) {
                error = "--coins takes a whole number of coins, 0 or more, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--level") {
            if (!(v = value())) return std::nullopt;
            if (!wholeNumber(*v, o.level, 1, 1'000'000)) {
                error = "--level takes a level number from 1, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--language") {
            if (!(v = value())) return std::nullopt;
            // One to eight lowercase letters: fr passes, fr-CA does not, for its hyphen and
            // capitals. Whether the content has that language is not asked here.
            const bool plain = !v->empty() && v->size() <= 8 &&
                               std::all_of(v->begin(), v->end(), [](char c) { return c >= 'a' && c <= 'z'; });
            if (!plain) {
                error = "--language takes a language code such as fr, not '" + *v + "'";
                return std::nullopt;
            }
            o.language = *v;
        } else if (a == "--ads") {
            if (!(v = value())) return std::nullopt;
            if (*v != "local" && *v != "none") {
                error = "--ads takes local or none, not '" + *v + "'";
                return std::nullopt;
            }
            o.ads = *v == "local";
        } else if (a == "--ad") {
            if (!(v = value())) return std::nullopt;
            // A scratch value, used only to learn whether the setting is accepted. The text itself
            // is kept, and LocalServices applies it after the settings file.
            platform::LocalAdSettings check;
            if (std::string why = platform::applyLocalAdSetting(check, *v); !why.empty()) {
                error = "--ad " + why;
                return std::nullopt;
            }
            o.adSettings.push_back(*v);
        } else if (a == "--purchase") {
            if (!(v = value())) return std::nullopt;
            using Outcome = platform::LocalStoreSettings::Outcome;
            if (*v == "bought") o.purchaseOutcome = Outcome::Bought;
            else if (*v == "cancelled") o.purchaseOutcome = Outcome::Cancelled;
            else if (*v == "declined") o.purchaseOutcome = Outcome::Declined;
            else {
                error = "--purchase takes bought, cancelled or declined, not '" + *v + "'";
                return std::nullopt;
            }
            // The outcome's default is Bought, so the outcome alone can't show whether it was
            // asked for; LocalServices needs to know, to leave the dialog to the player in a
            // window.
            o.purchaseGiven = true;
        } else if (a == "--push-message") {
            if (!(v = value())) return std::nullopt;
            o.pushMessages.push_back(*v);
        } else if (a == "--soak") {
            if (!(v = value())) return std::nullopt;
            if (!wholeNumber(*v, o.soakMinutes, 1, 24 * 60)) {
                error = "--soak takes a number of minutes from 1 to 1440, not '" + *v + "'";
                return std::nullopt;
            }
            // No option switches either back off, so it does not matter where --soak stands among
            // the arguments.
            o.headless = o.autoplay = true;
        } else if (a == "--frames" || a == "--every") {
            if (!(v = value())) return std::nullopt;
            // --frames may be 0, but --every starts at 1, since frameOutput takes a remainder by
            // it.
            if (!wholeNumber(*v, a == "--frames" ? o.frames : o.every, a == "--frames" ? 0 : 1, 10'000'000)) {
                error = a + " takes a whole number, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--screen") {
            if (!(v = value())) return std::nullopt;
            const auto x = v->find('x');
            int w = 0, h = 0;
            // Splits at the first x: 1242x2688 gives 1242 and 2688. 100x200x3 leaves 200x3 as the
            // height, which wholeNumber refuses, as it does the empty height in 100x.
            if (x == std::string::npos || !wholeNumber(v->substr(0, x), w, 16, 8192) ||
                !wholeNumber(v->substr(x + 1), h, 16, 8192)) {
                error = "--screen takes WIDTHxHEIGHT in pixels, such as 1242x2688, not '" + *v + "'";
                return std::nullopt;
            }
            o.screen = {float(w), float(h)};
            o.screenGiven = true;
        } else if (a == "--screenshot" || a == "--record" || a == "--replay" || a == "--dump-state" ||
                   a == "--scene" || a == "--content" || a == "--ad-keys" || a == "--ad-settings" ||
                   a == "--remote-config" || a == "--store-key") {
            if (!(v = value())) return std::nullopt;
            // The last arm, dumpState, has no test of its own: a name added to the condition above
            // without an arm here would land in it.
            std::string& target = a == "--screenshot" ? o.screenshot
                                  : a == "--record"   ? o.recordDir
                                  : a == "--replay"   ? o.replay
                                  : a == "--scene"    ? o.scene
                                  : a == "--content"  ? o.content
                                  : a == "--ad-keys"  ? o.adKeys
                                  : a == "--ad-settings"   ? o.adSettingsFile
                                  : a == "--remote-config" ? o.remoteConfig
                                  : a == "--store-key"     ? o.storeKey
                                                      : o.dumpState;
            target = *v;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

// Frames count from 0: with frames = 180 the last is 179, and with every = 30 the recorded ones
// are 0, 30, 60 and so on. A negative `frames` means no last frame is known, so --screenshot alone
// asks for no drawing then.
FrameOutput frameOutput(const Options& o, bool windowed, std::uint64_t frame, int frames) {
    FrameOutput out;
    out.record = !windowed && !o.recordDir.empty() && frame % std::uint64_t(o.every) == 0;
    const bool last = frames >= 0 && frame + 1 == std::uint64_t(frames);
    out.draw = windowed || out.record || (last && !o.screenshot.empty());
    return out;
}

}  // namespace app
