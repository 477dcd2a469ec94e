#include "app/play_session.h"

#include <vector>

#include "app/game_components.h"
#include "core/module.h"
#include "platform/asset_kinds.h"

namespace app {

namespace {
std::filesystem::path settingsFile(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return folder / "settings.json";
}
}  // namespace

PlaySession::PlaySession(const std::filesystem::path& content, const std::filesystem::path& cooked,
                         const std::filesystem::path& saveFolder)
    : resources(engine, std::vector<std::filesystem::path>{content, cooked}),
      scenes(engine, resources),
      settings(settingsFile(saveFolder)),
      localization(engine, platform::tablesFrom(resources)) {
    registerGameComponents();
    engine.time().targetFrameRate = 60;
    core::Module::Bind(&settings, &scenes);
}

PlaySession::~PlaySession() {
    core::Module::Bind(nullptr, nullptr);
}

}  // namespace app
