// Text tables: gettext PO files.
#include "fuzz_content.h"
#include "platform/content/asset_kinds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::loadAs<platform::LocalizationTable>(data, size, ".po");
    return 0;
}
