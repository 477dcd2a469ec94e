// The remote-configuration document, read into each record it may hold.
#include <string_view>

#include "core/game_manager.h"
#include "core/records.h"
#include "fuzz_content.h"
#include "platform/save/record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Called for its side effects: the console log is quietened before malformed input reaches the
    // readers.
    fuzzing::engine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    core::RemoteConfigs remote;
    core::DataConfigRemote config;
    core::DataConfigRemoteUpdate update;
    // Each record reads the same bytes on its own, starting from its defaults. Results are
    // ignored, since text that does not fit is an ordinary input here.
    platform::overwriteFromText(remote, text, "remote configuration");
    platform::overwriteFromText(config, text, "remote configuration");
    platform::overwriteFromText(update, text, "remote configuration");
    (void)platform::toJson(config).dump();
    return 0;
}
