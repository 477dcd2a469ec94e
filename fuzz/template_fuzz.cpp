// Templates: the object tree, components and their fields, placed templates and overrides.
#include "fuzz_content.h"
#include "platform/content/template_asset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::loadAs<platform::Template>(data, size, ".template.json");
    return 0;
}
