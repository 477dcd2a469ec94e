// Scenes: the same format as templates, whose root holds the scene's roots.
#include "fuzz_content.h"
#include "platform/content/scene_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::loadAs<platform::SceneTemplate>(data, size, ".scene.json");
    return 0;
}
