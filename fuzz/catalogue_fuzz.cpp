// The level catalogue: level records and the links to level templates, pages and skeletons.
#include "core/catalogue.h"
#include "fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::loadAs<core::LevelsModel>(data, size, ".levels.json");
    return 0;
}
