/*
 * Cross-checks the levels of the loaded catalogues against the text tables, the voice clips and
 * the level templates, and appends each mismatch to the caller's error list. checkStoryRules loads
 * the catalogues first and gathers the diary keys by level id, because judging one level's voices
 * needs the keys of its namesakes. It then builds a LevelCheck per level: run() looks at the
 * catalogue entries, bubbles() at the template. On the way it notes which lines can be spoken, and
 * a last pass reports the clips that match none of them.
 */
#include "flow/story_rules.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "core/catalogue.h"
#include "flow/content_rules.h"
#include "flow/game_controller.h"
#include "platform/services/analytics.h"
#include "platform/content/asset_kinds.h"
#include "platform/content/component_registry.h"
#include "platform/content/field_codec.h"
#include "platform/assets/rich_text.h"
#include "platform/content/template_asset.h"

namespace flow {

using core::LevelInfo;
using core::StoryType;
using platform::ContentErrors;
using platform::LocalizationTable;
using platform::Resources;

namespace {

// The steps whose line a bubble shows; each request of the line also sends a "complete_story_" event.
bool showsBubble(StoryType type) {
    // A story type not listed here falls to the default, and run() then checks only the step's id,
    // not its line, voice or event.
    switch (type) {
        case StoryType::ShowDialog:
        case StoryType::TapBG:
        case StoryType::TapToObj:
        case StoryType::NextStoryScene:
        case StoryType::SubStory1:
        case StoryType::SubStory2: return true;
        default: return false;
    }
}

// Visible text other than blanks: an empty line shows no bubble and the build gives it no voice.
bool saysSomething(std::string_view text) {
    // The runs hold the text with its markup split off, so a line with only blanks between its
    // tags counts as empty.
    std::vector<platform::TextRun> runs;
    platform::splitRichText(text, {}, true, runs);
    for (const platform::TextRun& run : runs)
        if (run.text.find_first_not_of(" \t\n\r\f\v") != std::string::npos) return true;
    return false;
}

// The events a level sends under its number (start, the end of each step, the win).
constexpr const char* kLevelEvents[] = {"start_level_", "complete_cloth_", "complete_makeup_", "complete_level_"};
constexpr const char* kStoryEvent = "complete_story_";
// These names are matched as text, so the compiler does not notice a renamed component: with a
// stale kBubbleType no bubble is checked, with a stale kStageType every TapBG step is reported.
constexpr const char* kBubbleType = "BubbleStory";
constexpr const char* kStageType = "StoryController";

// Whether some story stage of the template has its tap area (the background a TapBG step waits on).
bool hasTapArea(const platform::Template& level, const std::string& file, ContentErrors& errors) {
    if (!level.root()) return false;
    std::vector<platform::Component*> all;
    level.root()->getComponentsInChildren(all, true);
    for (const platform::Component* c : all) {
        if (std::string_view(platform::componentTypeName(*c)) != kStageType) continue;
        const platform::ComponentType* type = platform::ComponentRegistry::instance().find(*c);
        const platform::FieldInfo* field = type ? type->field("tapBtn") : nullptr;
        // The field's JSON form answers for the field itself: null means no tap area is set. One
        // stage that has it is enough.
        if (field && !field->write(*c, {file, pathInFile(c->object()), "tapBtn", &errors, level.root()}).is_null())
            return true;
    }
    return false;
}

struct Bubble {
    std::string object;  // its path in the template
    long long id = 0;
};

// The bubbles of a level template, read through the registry so this layer need not know the type.
std::vector<Bubble> bubblesOf(const platform::Template& level, const std::string& file, ContentErrors& errors) {
    std::vector<Bubble> out;
    if (!level.root()) return out;
    std::vector<platform::Component*> all;
    level.root()->getComponentsInChildren(all, true);
    for (const platform::Component* c : all) {
        if (std::string_view(platform::componentTypeName(*c)) != kBubbleType) continue;
        const platform::ComponentType* type = platform::ComponentRegistry::instance().find(*c);
        const platform::FieldInfo* field = type ? type->field("id") : nullptr;
        // A component whose type or field the registry lacks is passed over, and so is an id that
        // does not come out as an integer; neither reaches the range check.
        if (!field) continue;
        const std::string at = pathInFile(c->object());
        const platform::Json id = field->write(*c, {file, at, "id", &errors, level.root()});
        if (id.is_number_integer()) out.push_back({at, id.get<long long>()});
    }
    return out;
}

// One level of one catalogue, with what its checks share.
struct LevelCheck {
    // References to the caller's data, so a LevelCheck must not outlive the model, the sets or the
    // error list. The const methods can still add errors, since const does not reach through a
    // reference.
    Resources& resources;
    ContentErrors& errors;
    const std::string& file;  // the catalogue
    std::string at;           // "levelInfos[2]"
    const LevelInfo& level;
    const std::set<std::string>& diaryKeys;  // of the levels with this id: voiced into the diary
    const std::set<std::string>& clips;      // the conversation's clips there are
    std::vector<std::pair<std::string, platform::AssetRef<LocalizationTable>>> tables;  // by language

    void error(const std::string& field, std::string message) const {
        errors.push_back({file, at, field, std::move(message)});
    }

    // Null both when English is not among the languages and when its table did not load; the
    // callers treat the two alike.
    const LocalizationTable* english() const {
        for (const auto& [path, table] : tables)
            if (path.starts_with("Localization/en/")) return table.get();
        return nullptr;
    }

    // The key's line in every language; its text must show something, or `whenEmpty` happens.
    void line(const std::string& field, const std::string& key, const char* whenEmpty) const {
        // A table that did not load counts as one without the key. With three languages and the
        // key in only one of them, two errors follow.
        for (const auto& [path, table] : tables) {
            const std::string* text = table ? table->find(key) : nullptr;
            if (!text)
                error(field, "no text '" + key + "' in " + path + ".po");
            else if (!saysSomething(*text))
                error(field, "the text of '" + key + "' in " + path + ".po is empty: " + whenEmpty);
        }
    }

    // A key passes if its clip is already there or if the build will make one. A diary key of any
    // level with this id cannot pass the second way, because its voice goes into the diary's
    // folder and the conversation's would stay without the clip. With no English table, only an
    // existing clip passes.
    void voice(const std::string& field, const std::string& key) const {
        const std::string clip = audio::SoundManager::kConversationFolder + key;
        if (clips.count(clip)) return;
        const LocalizationTable* en = english();
        const std::string* text = en ? en->find(key) : nullptr;
        if (text && buildVoices(key, *text) && !diaryKeys.count(key)) return;
        error(field, "no voice for '" + key + "': no clip " + clip + ", and the build makes one only of a line of " +
                         "Localization/en/story" + level.id + ".po that is neither a reminder nor the diary's entry");
    }

    // eventNameProblem answers with the reason for a refusal; an empty answer means the name is
    // accepted.
    void eventName(const std::string& field, const std::string& name) const {
        if (std::string why = platform::eventNameProblem(name); !why.empty())
            error(field, "the analytics event '" + name + "' would be refused: " + why);
    }

    void run() const {
        const std::string& diary = level.diaryData.idLocalize;
        if (diary.empty())
            error("diaryData.idLocalize", "no key: the diary has no entry to show for this level");
        else
            line("diaryData.idLocalize", diary,
                 "the diary's page stays blank and the build makes it no voice");

        // Level 7 tests "start_level_7", "complete_cloth_7" and so on. The number is part of the
        // name, so the names are tested for each level and not once per prefix.
        for (const char* prefix : kLevelEvents) eventName("level", prefix + std::to_string(level.level));

        for (std::size_t s = 0; s < level.storySteps.size(); ++s) {
            const core::StoryStep& step = level.storySteps[s];
            const std::string field = "storySteps[" + std::to_string(s) + "].storyDesc.";
            // Tested before the bubble question, so steps without a bubble must keep their place
            // too. Id 3 at index 2 is an error, and a step inserted at the front without
            // renumbering makes every later step report one.
            if (step.storyDesc.id < 0 || std::size_t(step.storyDesc.id) != s)
                error(field + "id", "id " + std::to_string(step.storyDesc.id) + " on step " + std::to_string(s) +
                                        ": a step's id is its place in the list, by which its bubble finds it");
            if (!showsBubble(step.storyType)) continue;
            const std::string& key = step.storyDesc.idLocalize;
            if (key.empty()) {
                error(field + "idLocalize", "no key on a step of type " + std::to_string(int(step.storyType)) +
                                                ", which shows a bubble");
                // Going on with the empty key would report the same gap again, as a missing text
                // or a missing voice.
                continue;
            }
            line(field + "idLocalize", key, "its bubble never shows");
            voice(field + "idLocalize", key);
            // Level id "3" with key "hello" gives "complete_story_3_hello", so a long key can
            // spoil the name although its text and voice are fine.
            eventName(field + "idLocalize", kStoryEvent + level.id + "_" + key);
        }
    }

    void bubbles() const {
        const std::string path = GameController::levelPath + level.pathName;
        ContentErrors loadErrors;  // the template check reports these
        auto levelTemplate = resources.load<platform::Template>(path, &loadErrors);
        // Without its template a level gets neither the tap check nor the bubble check.
        if (!levelTemplate) return;
        const std::string templateFile = path + std::string(platform::AssetKind<platform::Template>::extensions[0]);
        const std::size_t steps = level.storySteps.size();
        bool tapArea = false, looked = false;
        for (std::size_t i = 0; i < steps; ++i) {
            if (level.storySteps[i].storyType != StoryType::TapBG) continue;
            // The template is searched at the first TapBG step and the answer is kept for the
            // later ones; a level without such a step is not searched.
            if (!looked) tapArea = hasTapArea(*levelTemplate, templateFile, loadErrors);
            looked = true;
            if (!tapArea)
                error("storySteps[" + std::to_string(i) + "].storyType",
                      "a step that waits for a tap on the picture, but " + templateFile +
                          " has no story stage with a tapBtn: the story would wait forever");
        }
        // With 5 steps the ids 0 to 4 pass, while 5 and -1 are reported. Two bubbles with the same
        // id are not.
        for (const Bubble& b : bubblesOf(*levelTemplate, templateFile, loadErrors))
            if (b.id < 0 || std::size_t(b.id) >= steps)
                errors.push_back({templateFile, b.object, std::string(kBubbleType) + ".id",
                                  "bubble id " + std::to_string(b.id) + " matches no story step of level '" +
                                      level.id + "' (" + file + " " + at + " has " + std::to_string(steps) +
                                      ")"});
    }
};

}  // namespace

bool buildVoices(std::string_view key, std::string_view text) {
    if (key.empty() || key.starts_with("remind_")) return false;
    for (char c : key) {
        // Plain comparisons do not depend on the locale and are defined for negative char values
        // too. "hello_2" passes; "hello 2", or a key with an accented letter, gets no voice.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return saysSomething(text);
}

std::size_t checkStoryRules(Resources& resources, ContentErrors& errors) {
    const std::set<std::string> languages = tableLanguages(resources);
    // Conversation clips only, since voice() looks for no others; the diary's are listed in the
    // last loop.
    std::set<std::string> clips;
    for (std::string& clip : resources.list<platform::AudioClip>(audio::SoundManager::kConversationFolder))
        clips.insert(std::move(clip));

    ContentErrors loadErrors;  // each catalogue's own problems are its loader's to report
    // The models stay in this list to the end, because each LevelCheck refers into their levels.
    std::vector<std::pair<std::string, platform::AssetRef<core::LevelsModel>>> models;
    std::map<std::string, std::set<std::string>> diaryKeys;  // by level id
    for (const std::string& path : resources.list<core::LevelsModel>(""))
        if (auto model = resources.load<core::LevelsModel>(path, &loadErrors)) {
            // This has to finish for all catalogues before the first level is checked: levels in
            // different catalogues may share an id and bring different diary keys.
            for (const LevelInfo& level : model->levelInfos)
                if (!level.diaryData.idLocalize.empty()) diaryKeys[level.id].insert(level.diaryData.idLocalize);
            models.emplace_back(path + std::string(platform::AssetKind<core::LevelsModel>::extensions[0]),
                                std::move(model));
        }

    std::size_t looked = 0;
    // The lines a voice may speak, by folder: the steps' lines and the diary's entries.
    std::map<std::string, std::set<std::string>> spoken;
    for (const auto& [file, model] : models)
        for (std::size_t i = 0; i < model->levelInfos.size(); ++i) {
            const LevelInfo& level = model->levelInfos[i];
            // For a level id without any diary key the lookup adds an empty set. References into a
            // std::map survive later insertions, so the one kept here stays valid.
            LevelCheck check{resources, errors, file, "levelInfos[" + std::to_string(i) + "]", level,
                             diaryKeys[level.id], clips, {}};
            for (const std::string& language : languages) {
                const std::string table = "Localization/" + language + "/story" + level.id;
                ContentErrors why;  // an unreadable table is reported by its own loader
                // Added even when nothing was loaded, so that line() reports the key as missing in
                // that language.
                check.tables.emplace_back(table, resources.load<LocalizationTable>(table, &why));
            }
            check.run();
            check.bubbles();
            // Without an English table the level adds nothing to `spoken`, and its clips are
            // reported below unless another level has the same lines.
            if (const LocalizationTable* en = check.english()) {
                auto said = [&](const std::string& key) {
                    const std::string* text = en->find(key);
                    return text && saysSomething(*text);
                };
                if (said(level.diaryData.idLocalize))
                    spoken[audio::SoundManager::kDiaryFolder].insert(level.diaryData.idLocalize);
                // The step's type is not asked here, so a clip for a step that shows no bubble
                // still counts as having its text.
                for (const core::StoryStep& step : level.storySteps)
                    if (said(step.storyDesc.idLocalize))
                        spoken[audio::SoundManager::kConversationFolder].insert(step.storyDesc.idLocalize);
            }
            // Counted per catalogue entry: a level listed in two catalogues counts twice.
            ++looked;
        }
    // A voice whose line no level shows: a hand-made clip left behind by a line removed or renamed.
    for (const char* folder : {audio::SoundManager::kConversationFolder, audio::SoundManager::kDiaryFolder})
        for (const std::string& clip : resources.list<platform::AudioClip>(folder)) {
            // Cutting off the folder leaves the key, the reverse of how voice() builds a clip's
            // name.
            const std::string key = clip.substr(std::string_view(folder).size());
            // Each folder has its own set, so a key known only as a diary entry does not excuse a
            // clip in the conversation's folder.
            if (!spoken[folder].count(key))
                errors.push_back({clip, key, "text",
                                  "a voice without text: no level's step or diary entry has a line '" + key +
                                      "' in Localization/en to show with it"});
        }
    return looked;
}

}  // namespace flow
