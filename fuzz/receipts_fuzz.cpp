// The store's receipts file as the store reads it: checked for the product, then a purchase that
// must keep what it held (or set it aside) before writing.
#include "fuzz_content.h"
#include "platform/services/purchases.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::engine();
    const std::filesystem::path folder = fuzzing::scratchFolder() / "store";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "receipts.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    platform::LocalStoreSettings settings;
    settings.initSeconds = 0;
    settings.answerAfterSeconds = 0;
    platform::LocalPurchases store({{"noads", "Remove ads", "$2.99", "USD", 2.99}}, folder / "receipts.json",
                                   "k3y-of-the-store-0123456789abcdef", "device-1", settings);
    store.advance(0);
    (void)store.hasReceipt("noads");
    store.purchase("noads", [](const platform::StoreProduct&, platform::PurchaseFailure) {});
    store.advance(0);
    store.advance(0);
    (void)store.hasReceipt("noads");
    return 0;
}
