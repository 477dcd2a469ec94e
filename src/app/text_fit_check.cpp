/*
 * Measures translated lines against the labels that show them and reports each overflow. Collector
 * walks the loaded templates, scenes and levels and pairs labels with the table and key of the
 * lines they may be given. checkTextFit fills its levels first, because the later passes read
 * them, then looks each pair up in each language and hands the text to fits at two font sizes.
 * Problems go into the caller's error list, while the return value counts the lines that were
 * looked at.
 */
#include "app/text_fit_check.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "backend_sdl/font_cache.h"
#include "boot/intro_manager.h"
#include "boot/ui_male_pick.h"
#include "core/catalogue.h"
#include "flow/content_rules.h"
#include "flow/game_controller.h"
#include "platform/assets/rich_text.h"
#include "platform/content/asset_kinds.h"
#include "platform/content/content_check.h"
#include "platform/content/localization.h"
#include "platform/content/scene_manager.h"
#include "platform/content/template_asset.h"
#include "platform/render/text_layout.h"
#include "platform/scene/widgets.h"
#include "stories/bubble_story.h"
#include "ui/diary_box.h"
#include "ui/localized_text.h"
#include "ui/ui_game_play.h"

namespace app {

namespace {

using platform::ContentErrors;
using platform::Resources;

// A label and the lines it may be given: (table, key).
struct Shown {
    // The file and the object's path inside it, kept only to say in an error where the label is.
    std::string file, at;
    const platform::Text* label;
    // A label whose text changes during play has several pairs here, and each is measured on its
    // own.
    std::vector<std::pair<std::string, std::string>> lines;
};

// Whether `text` fits `label` with its font scaled by `factor`: broken into lines as the renderer
// breaks them (platform::layOutLines), no word wider than the box and every line within its
// height. `why` says what does not.
bool fits(backend_sdl::FontCache& fonts, const platform::Text& label, const std::string& text, float factor,
          std::string& why) {
    // The width is where lines wrap and the height is what their sum may not pass.
    const platform::Vec2 box = label.object().rectSize();
    platform::TextStyle base;
    base.size = label.fontSize;
    std::vector<platform::TextRun> runs;
    platform::splitRichText(text, base, label.richText, runs);
    const platform::Font* font = label.font.get();
    const std::vector<platform::LaidLine> lines = platform::layOutLines(
        runs, box.x,
        [&](const std::string& word, const platform::TextRun& run) {
            // The factor multiplies the run's own size, not just the label's, so text given
            // another size by markup grows in the same proportion: a run of size 20 with a factor
            // of 1.5 is measured at 30.
            return fonts.textWidth(word, run.style, run.style.size * factor, font);
        },
        [&](const platform::TextRun& run) {
            return fonts.lineHeight(run.style, run.style.size * factor, font);
        });
    float total = 0;
    for (const platform::LaidLine& line : lines) {
        // Wrapping can't help a word that is wider than the box on its own, so the first such word
        // ends the check.
        for (const platform::LaidWord& word : line.words)
            if (word.width > box.x) {
                why = "the word '" + word.text + "' is " + std::to_string(int(word.width)) +
                      " wide, the label " + std::to_string(int(box.x));
                return false;
            }
        // A line that reports no height still takes room, so it counts as one line of the label's
        // own style.
        total += line.height > 0 ? line.height : fonts.lineHeight(base, base.size * factor, font);
    }
    // Half a unit of slack absorbs rounding in the summed heights: a label 100 high takes 100.5
    // but not 101.
    if (total > box.y + 0.5f) {
        why =
            "its lines are " + std::to_string(int(total)) + " high, the label " + std::to_string(int(box.y));
        return false;
    }
    return true;
}

// T is deduced from the vector passed in, so the caller picks the component by the type of its
// list. The search fills pointers to non-const, which can't go straight into `out`, so they are
// copied over one by one.
template <class T>
void each(const platform::Object& root, std::vector<const T*>& out) {
    std::vector<T*> found;
    root.getComponentsInChildren(found, true);
    out.insert(out.end(), found.begin(), found.end());
}

// Holds what the passes over the content have found so far. `levels` has to be complete before
// fromTree runs, or the diary and reminder labels would get no lines.
struct Collector {
    Resources& resources;
    std::vector<Shown> shown;
    // Every level of every catalogue.
    std::vector<core::LevelInfo> levels;

    // A null label or an empty list of lines is dropped here, so callers pass links and lookups on
    // unchecked.
    void add(const std::string& file, const platform::Text* label,
             std::vector<std::pair<std::string, std::string>> lines) {
        if (label && !lines.empty())
            shown.push_back({file, flow::pathInFile(label->object()), label, std::move(lines)});
    }

    // Called once for each template and scene. A label is paired either with the key authored
    // beside it or with the lines that the component linking to it may put there.
    void fromTree(const std::string& file, const platform::Object& root) {
        std::vector<const ui::LocalizedText*> texts;
        each(root, texts);
        for (const ui::LocalizedText* t : texts)
            add(file, t->object().getComponent<platform::Text>(), {{t->table, t->key}});

        std::vector<const ui::DiaryBox*> diaries;
        each(root, diaries);
        std::vector<const ui::UIGamePlay*> displays;
        each(root, displays);
        // A diary or reminder label isn't tied to one level, so it is paired with the lines of
        // them all. The table's name comes from the level: the id "7" gives "story7". Levels
        // without a key add nothing.
        std::vector<std::pair<std::string, std::string>> entries, reminders;
        for (const core::LevelInfo& level : levels) {
            if (!level.diaryData.idLocalize.empty())
                entries.emplace_back("story" + level.id, level.diaryData.idLocalize);
            for (const auto& r : level.remindDatas)
                if (!r.idLocalize.empty()) reminders.emplace_back("story" + level.id, r.idLocalize);
        }
        // Every diary gets the full list: 2 diaries and 30 entries make 60 pairs to measure in
        // each language.
        for (const ui::DiaryBox* d : diaries) add(file, d->diaryTxt.get(), entries);
        for (const ui::UIGamePlay* g : displays) add(file, g->remindTxt.get(), reminders);

        // Both hints are tried on each guidance label, in the intro and in the pick alike.
        const std::vector<std::pair<std::string, std::string>> guidance = {{"common", "tap_to_choose"},
                                                                           {"common", "swipe_down"}};
        std::vector<const boot::IntroManager*> intros;
        each(root, intros);
        for (const boot::IntroManager* i : intros) {
            add(file, i->introText.get(), {{"common", "first_play_intro"}});
            add(file, i->txtGuidance.get(), guidance);
        }
        std::vector<const boot::UIMalePick*> picks;
        each(root, picks);
        for (const boot::UIMalePick* p : picks) add(file, p->txtGuidance.get(), guidance);
    }

    // A level's bubbles and the lines of the steps they show.
    void fromLevel(const core::LevelInfo& level) {
        // The path is the resource's name without an extension; ".template.json" is added only for
        // the error.
        const std::string path = flow::GameController::levelPath + level.pathName;
        ContentErrors loadErrors;  // the template check reports these
        auto t = resources.load<platform::Template>(path, &loadErrors);
        if (!t || !t->root()) return;
        std::vector<const stories::BubbleStory*> bubbles;
        each(*t->root(), bubbles);
        // A bubble's id is the index of its step. With 5 steps the ids 0 to 4 are looked up, and a
        // negative or larger one is passed over.
        for (const stories::BubbleStory* b : bubbles)
            if (b->id >= 0 && std::size_t(b->id) < level.storySteps.size()) {
                const std::string& key = level.storySteps[std::size_t(b->id)].storyDesc.idLocalize;
                if (!key.empty())
                    add(path + ".template.json", b->bubbleTxt.get(), {{"story" + level.id, key}});
            }
    }
};

}  // namespace

// Returns the number of lines looked at, over all languages, not the number of errors. A font
// library that won't start gives one error and a count of 0.
std::size_t checkTextFit(Resources& resources, ContentErrors& errors, const std::filesystem::path& font) {
    // SDL_ttf counts its initialisations, so it is started only when nothing else has done so.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        errors.push_back(
            {font.string(), "", "", std::string("the font cannot be measured: ") + TTF_GetError()});
        return 0;
    }
    Collector collect{resources, {}, {}};
    ContentErrors loadErrors;  // each file's own problems are its loader's to report
    for (const std::string& path : resources.list<core::LevelsModel>(""))
        if (auto model = resources.load<core::LevelsModel>(path, &loadErrors))
            collect.levels.insert(collect.levels.end(), model->levelInfos.begin(), model->levelInfos.end());
    // These two passes come after the levels are read, since fromTree builds its diary and
    // reminder lines from them.
    for (const std::string& path : resources.list<platform::Template>(""))
        if (auto t = resources.load<platform::Template>(path, &loadErrors); t && t->root())
            collect.fromTree(path + ".template.json", *t->root());
    for (const std::string& path : resources.list<platform::SceneTemplate>(""))
        if (auto t = resources.load<platform::SceneTemplate>(path, &loadErrors); t && t->root())
            collect.fromTree(path + ".scene.json", *t->root());
    // Bubbles need a pass of their own, because their text depends on which level the template
    // belongs to.
    for (const core::LevelInfo& level : collect.levels) collect.fromLevel(level);

    backend_sdl::FontCache fonts(font);
    std::size_t looked = 0;
    std::set<std::string> reported;  // a label shared by many files is named once for each line
    for (const std::string& language : flow::tableLanguages(resources))
        for (const Shown& s : collect.shown)
            for (const auto& [table, key] : s.lines) {
                ContentErrors why;
                auto texts = resources.load<platform::LocalizationTable>(
                    platform::Localization::resourcePath(language, table), &why);
                const std::string* line = texts ? texts->find(key) : nullptr;
                if (!line) continue;  // a missing line is the table checks' to name
                // Counted once for both sizes, and before measuring, so lines that overflow are
                // included.
                ++looked;
                // The shipped size has to come first: the break below relies on it, and the error
                // then names the smallest size that fails.
                for (const float factor : {1.0f, ui::kLargerTextFactor}) {
                    std::string problem;
                    if (fits(fonts, *s.label, *line, factor, problem)) continue;
                    const std::string size =
                        factor == 1.0f ? "at the shipped size" : "at the larger text size";
                    const std::string message = "'" + key + "' of Localization/" + language + "/" + table +
                                                ".po overflows its label " + size + ": " + problem;
                    // The message holds the language, table, key, size and problem, so only an
                    // exact repeat is held back. A label collected twice with the same line adds
                    // two to the count but one error.
                    if (reported.insert(s.file + s.at + message).second)
                        errors.push_back({s.file, s.at, "Text", message});
                    break;  // too big at the shipped size is too big at the larger one
                }
            }
    return looked;
}

// The path is moved into the check itself, which runs later, after this call's argument is gone.
void registerTextFitCheck(std::filesystem::path font) {
    platform::addContentCheck("lines fitted to their labels in every language and at the larger text size",
                              [font = std::move(font)](Resources& resources, ContentErrors& errors) {
                                  return checkTextFit(resources, errors, font);
                              });
}

}  // namespace app
