// An ad settings file (--ad-settings) as the game reads it.
#include "app/local_services.h"
#include "fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::engine();
    const std::filesystem::path file = fuzzing::scratchFolder() / "ad_settings.json";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    platform::LocalAdSettings settings;
    app::readAdSettings(file.string(), settings);
    return 0;
}
