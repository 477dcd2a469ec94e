// The settings store as the game opens it: the file is read (or set aside), the saved records are
// read from it, stored values are range-checked, and a change is written back.
#include "core/game_manager.h"
#include "core/module.h"
#include "fuzz_content.h"
#include "platform/save/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::engine();
    const std::filesystem::path folder = fuzzing::scratchFolder() / "save";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "settings.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    platform::SettingsStore store(folder / "settings.json");
    core::Module::Bind(&store, nullptr);
    core::Module::CheckStoredValues(2);
    core::SavedCharacterData looks;
    looks.LoadData();
    core::ClothUnlockData unlocks;
    unlocks.LoadData();
    (void)core::Module::currentLevel();
    core::Module::Together([&] {
        unlocks.SaveData();
        core::Module::cr_Coin(core::Module::cr_Coin());
    });
    core::Module::Bind(nullptr, nullptr);
    return 0;
}
