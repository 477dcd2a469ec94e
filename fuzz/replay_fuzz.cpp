// Replay scripts: read, then played into an engine's input for the frames they ask for.
#include <string>

#include "fuzz_content.h"
#include "platform/scene/input.h"
#include "platform/device/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Engine& engine = fuzzing::engine();
    std::string why;
    auto json = platform::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), why);
    if (!json) return 0;
    platform::ContentErrors errors;
    platform::InputScript script = platform::InputScript::fromJson(*json, "fuzz.replay.json", errors);
    if (!errors.empty()) return 0;
    // Ten minutes of frames at most; the last action's time bounds the rest.
    for (std::uint64_t frame = 0; frame < 36000 && !script.finished(); ++frame) {
        script.feed(frame, 1.0 / 60, engine.screenSize(), engine.input());
        engine.input().advance();
    }
    for (int i = 0; i < 4000; ++i) engine.input().advance();  // the drags queued play out
    return 0;
}
