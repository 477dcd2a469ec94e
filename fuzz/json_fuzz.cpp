// The content's JSON reader against the library it stands in for: whatever the quick path reads
// must be the library's document, number kinds and key order included, and what one refuses the
// other refuses.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/util/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto ours = platform::parseJson(text, error);
    std::optional<platform::Json> library;
    try {
        library = platform::Json::parse(text.begin(), text.end());
    } catch (const platform::Json::exception&) {
    }
    // Past the nesting limit ours refuses what the library would still read.
    if (!ours && library && error.find("nested deeper") != std::string::npos) return 0;
    if (ours.has_value() != library.has_value()) std::abort();
    if (ours && ours->dump() != library->dump()) std::abort();
    return 0;
}
