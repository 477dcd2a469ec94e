// The push token file as the messaging stand-in reads it when the game starts.
#include "fuzz_content.h"
#include "platform/services/push_messaging.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::engine();
    const std::filesystem::path folder = fuzzing::scratchFolder() / "push";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "push_token", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    platform::LocalPushMessaging messaging(folder / "push_token");
    (void)messaging.token();
    return 0;
}
