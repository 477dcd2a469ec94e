/*
 * Looks up text-table lines in the current language, puts them on labels and fills values into
 * interface lines. A label refreshes when it is activated and skips the work while the language it
 * last showed is still set. setLanguage saves the code and switches the text service before it
 * refreshes the labels of both scenes, because each refresh asks that service for the language.
 */
#include "ui/localized_text.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "core/module.h"
#include "platform/assets/resources.h"
#include "platform/content/asset_kinds.h"
#include "platform/content/localization.h"
#include "platform/scene/widgets.h"
#include "platform/util/log.h"

namespace ui {

void LocalizedText::OnActivate() {
    Refresh();
}

void LocalizedText::Refresh() {
    platform::Localization* texts = platform::Localization::current();
    if (!texts || key.empty() || shownIn_ == texts->language()) return;
    platform::Text* label = object().getComponent<platform::Text>();
    if (!label) {
        platform::logWarning("LocalizedText: '" + key + "' has no label beside it");
        return;
    }
    // Asked for at once: a popup that opens must not show a frame of the other language.
    const std::string line = texts->find(table, key);
    // Set even when the table has no line: the label then keeps its text and is not looked up
    // again until the language changes.
    shownIn_ = texts->language();
    if (!line.empty()) label->text = line;
}

std::string interfaceLine(std::string_view key, std::initializer_list<LineValue> values) {
    const platform::Localization* texts = platform::Localization::current();
    std::string line = texts ? texts->find(LocalizedText::kTable, key) : std::string{};
    if (line.empty()) line = key;
    for (const LineValue& v : values) {
        const std::string place = "{" + std::string(v.name) + "}";
        // The search goes on after the inserted value, so a value that contains its own "{name}"
        // cannot loop forever.
        for (std::size_t at = line.find(place); at != std::string::npos; at = line.find(place, at + v.value.size()))
            line.replace(at, place.size(), v.value);
    }
    return line;
}

std::vector<std::string> offeredLanguages() {
    std::vector<std::string> languages;
    if (platform::Resources* resources = platform::Resources::current())
        for (const std::string& t : resources->list<platform::LocalizationTable>("Localization")) {
            // "Localization/fr/ui"
            const std::size_t a = t.find('/'), b = t.find('/', a + 1);
            // In "Localization/fr/ui" a is 12 and b is 15, so the code is the 2 characters from
            // 13, "fr".
            if (b != std::string::npos && t.substr(b + 1) == LocalizedText::kTable)
                languages.push_back(t.substr(a + 1, b - a - 1));
        }
    // Sorted first, since std::unique drops only equal neighbours.
    std::sort(languages.begin(), languages.end());
    languages.erase(std::unique(languages.begin(), languages.end()), languages.end());
    return languages;
}

void setLanguage(platform::Engine& engine, const std::string& code) {
    core::Module::language(code);
    platform::Localization* texts = platform::Localization::current();
    if (!texts) return;
    texts->setLanguage(code);
    if (audio::SoundManager* sound = audio::SoundManager::Instance.get()) sound->GetVoiceSound();
    std::vector<LocalizedText*> labels;
    for (const platform::Scene* scene : {&engine.keptScene(), &engine.activeScene()})
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            scene->root(i)->getComponentsInChildren(labels, true);
    for (LocalizedText* label : labels) label->Refresh();
}

}  // namespace ui
