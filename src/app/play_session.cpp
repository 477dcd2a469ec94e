/*
 * Puts together a game that can run without a window. The engine comes first, since resources,
 * scenes and localization are made with it. The hub must be bound before the saved language is
 * read from it, and is unbound while settings and scenes still exist.
 */
#include "app/play_session.h"

#include <vector>

#include "app/game_components.h"
#include "core/module.h"
#include "platform/content/asset_kinds.h"

namespace app {

PlaySession::PlaySession(const std::filesystem::path& content, const std::filesystem::path& cooked,
                         const std::filesystem::path& settingsFile, platform::Vec2 screen)
    : engine(platform::EngineConfig{screen}),
      resources(engine, std::vector<std::filesystem::path>{content, cooked}),
      scenes(engine, resources),
      settings(settingsFile),
      localization(engine, platform::tablesFrom(resources)) {
    registerGameComponents();
    engine.time().targetFrameRate = 60;
    core::Module::Bind(&settings, &scenes);
    // The language the player chose, while the content still has its tables.
    const std::string language = core::Module::language();
    if (!resources.list<platform::LocalizationTable>("Localization/" + language).empty())
        localization.setLanguage(language);
}

PlaySession::~PlaySession() {
    core::Module::Bind(nullptr, nullptr);
}

}  // namespace app
