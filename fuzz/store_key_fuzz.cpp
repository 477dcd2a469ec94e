// The store's key file as the game opens it, with and without receipts beside it (the first byte
// says which).
#include "app/local_services.h"
#include "fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::engine();
    if (size == 0) return 0;
    const std::filesystem::path folder = fuzzing::scratchFolder() / "key";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "store.key", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    }
    if (data[0] & 1) std::ofstream(folder / "receipts.json") << "[]\n";
    (void)app::storeKey(folder / "store.key", folder / "receipts.json");
    return 0;
}
