// Skeleton assets: bones, slots, skins and keyed animations.
#include "fuzz_content.h"
#include "platform/content/asset_kinds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::loadAs<platform::SkeletonAsset>(data, size, ".skeleton.json");
    return 0;
}
