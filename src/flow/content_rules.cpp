/*
 * Checks content files against each other and reports each mismatch as a file, object and field.
 * checkContentRules loads every template into one Content, gathers the rigs, then holds the pages
 * against those rigs and the catalogues against the templates and page names, so the rigs must be
 * in before a page is looked at. checkTextTables works apart from that, on the localization tables
 * alone. Neither stops at a first problem: both append to the caller's list and return how much
 * they looked at. registerContentRules hands both to the validator, with the trap, story and reach
 * checks.
 */
#include "flow/content_rules.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "dressing/slot_anim.h"
#include "flow/book_controller.h"
#include "flow/content_traps.h"
#include "flow/game_controller.h"
#include "flow/reach_rules.h"
#include "flow/story_rules.h"
#include "platform/content/asset_kinds.h"
#include "platform/content/content_check.h"
#include "platform/content/template_asset.h"

namespace flow {

using core::CharacterCloth;
using dressing::CharacterController;
using platform::ContentErrors;
using platform::Resources;
using platform::SkeletonView;
using platform::Template;

namespace {

using ViewField = platform::Handle<SkeletonView> CharacterController::*;
using SkinsField = dressing::SkeletonList CharacterController::*;

// The views the rig hands records to and takes them back from: each needs a SlotAnim, or what it
// wore never goes back to the book.
const std::vector<std::pair<const char*, ViewField>>& viewsTakingRecords() {
    // Built once, on the first call. Each view is paired with its field's name because a member
    // pointer cannot be turned back into text for the error message.
    static const std::vector<std::pair<const char*, ViewField>> list = {
        {"slot_Hair_Under", &CharacterController::slot_Hair_Under},
        {"slot_Hair_Top", &CharacterController::slot_Hair_Top},
        {"slot_Earings", &CharacterController::slot_Earings},
        {"slot_Neck_Lace", &CharacterController::slot_Neck_Lace},
        {"slot_Dress", &CharacterController::slot_Dress},
        {"slot_DressUnder", &CharacterController::slot_DressUnder},
        {"slot_Coat", &CharacterController::slot_Coat},
        {"slot_CoatUnder", &CharacterController::slot_CoatUnder},
        {"slot_Skirt", &CharacterController::slot_Skirt},
        {"slot_Shirt", &CharacterController::slot_Shirt},
        {"slot_Shoes", &CharacterController::slot_Shoes},
        {"slot_Contouring", &CharacterController::slot_Contouring},
    };
    return list;
}

// The skeleton list a dropped item of each type is looked up in.
SkinsField skinsOf(CharacterCloth type) {
    // Hair is looked up in the under list alone, though the rig has a top view for it too. A null
    // result means there is no list to search, which rigWears takes as nothing to check.
    switch (type) {
        case CharacterCloth::Hair: return &CharacterController::slots_Hair_Under;
        case CharacterCloth::Eyes: return &CharacterController::slots_Eyes;
        case CharacterCloth::Pupil: return &CharacterController::slots_Pupil;
        case CharacterCloth::Mouth: return &CharacterController::slots_Mouth;
        case CharacterCloth::Coat: return &CharacterController::slots_Coat;
        case CharacterCloth::Earings: return &CharacterController::slots_Earings;
        case CharacterCloth::Necklace: return &CharacterController::slots_Neck_Lace;
        case CharacterCloth::Dress: return &CharacterController::slots_Dress;
        case CharacterCloth::Skirt: return &CharacterController::slots_Skirt;
        case CharacterCloth::Shirt: return &CharacterController::slots_Shirt;
        case CharacterCloth::Shoes: return &CharacterController::slots_Shoes;
        default: return nullptr;  // the body, make-up: not dropped from a book
    }
}

// The enum's number, so a message reads "cloth type 3".
std::string typeName(CharacterCloth type) {
    return std::to_string(int(type));
}

template <class T>
void collect(const platform::Object& root, std::vector<T*>& out) {
    root.getComponentsInChildren(out, true);
}

// What the first passes gather for the later ones. `templates` keeps each loaded template alive,
// and `rigs` points into those objects, so the pointers hold only as long as this struct does.
struct Content {
    std::map<std::string, platform::AssetRef<Template>> templates;  // by resource path
    std::vector<const CharacterController*> rigs;
    std::set<std::string> pageNames;
};

// A view the rig leaves unset is passed over; only one that is set and has no SlotAnim on its own
// object is reported.
void checkRig(const std::string& file, const CharacterController& rig, ContentErrors& errors) {
    for (const auto& [field, view] : viewsTakingRecords()) {
        const SkeletonView* v = (rig.*view).get();
        if (v && !v->object().getComponent<dressing::SlotAnim>())
            errors.push_back({file, pathInFile(v->object()), "CharacterController." + std::string(field),
                              "this view takes the records the rig hands it but has no SlotAnim"});
    }
}

// One match is enough: the skin may be in any skeleton of the type's list, on any rig of the
// content. An item that one rig can wear and another cannot therefore passes. Empty places in a
// list are skipped.
bool rigWears(const Content& content, CharacterCloth type, const std::string& skin) {
    const SkinsField list = skinsOf(type);
    if (!list) return true;
    for (const CharacterController* rig : content.rigs)
        for (const auto& skeleton : rig->*list)
            if (skeleton && skeleton->hasSkin(skin)) return true;
    return false;
}

// Checks that some rig has a skin named exactly like the item's clothId. With no rig in the
// content at all the check is left out, or every item would be reported for the same cause.
// `field` is the path of the record, to which the failing member is added.
void checkItem(const Content& content, const std::string& file, const platform::Object& where,
               const std::string& field, const core::ClothData& data, ContentErrors& errors) {
    const std::string at = pathInFile(where);
    // A price below zero is one of the content traps (flow/content_traps.h).
    if (!content.rigs.empty() && !rigWears(content, data.clothType, data.clothId))
        errors.push_back({file, at, field + ".clothId",
                          "the character rig has no skin '" + data.clothId + "' for cloth type " +
                              typeName(data.clothType)});
}

// The page's records and its cells are matched by index: record i describes what cell i takes. The
// records are checked against the rigs first, on their own; then each cell's drop place and items
// are compared with the record of the same index.
void checkPage(const Content& content, const std::string& file, const PageController& page,
               ContentErrors& errors) {
    const auto& datas = page.pageData.clothDatas;
    for (std::size_t i = 0; i < datas.size(); ++i)
        checkItem(content, file, page.object(), "PageController.pageData.clothDatas[" + std::to_string(i) + "]",
                  datas[i], errors);
    for (std::size_t i = 0; i < page.listClothPages.size(); ++i) {
        const platform::Object* cell = page.listClothPages[i].get();
        if (!cell) continue;
        std::vector<const dressing::ClothSlot*> items;
        cell->getComponentsInChildren(items, true);
        // A cell without an item is a hole in the book.
        if (i >= datas.size()) {
            errors.push_back({file, pathInFile(page.object()), "PageController.pageData.clothDatas",
                              std::to_string(datas.size()) + " items for " +
                                  std::to_string(page.listClothPages.size()) +
                                  " cells: " + pathInFile(*cell) + " stays empty"});
            continue;
        }
        if (items.empty())
            errors.push_back({file, pathInFile(*cell), "ClothSlot",
                              "a cell of the page without an item: it stays empty in the book"});
        const dressing::SlotDrop* drop = cell->getComponent<dressing::SlotDrop>();
        // Compares a type found in the cell with the type of the page's record for it. It reads
        // datas[i], so it may be called only after the size check above.
        auto sameType = [&](const platform::Object& o, const char* field, CharacterCloth type) {
            if (type != datas[i].clothType)
                errors.push_back({file, pathInFile(o), std::string(field) + ".clothData.clothType",
                                  "cloth type " + typeName(type) + " in a cell whose page slot takes type " +
                                      typeName(datas[i].clothType)});
        };
        if (drop) sameType(*cell, "SlotDrop", drop->clothData.clothType);
        // An item in a cell carries a record of its own, apart from the page's, so its clothId is
        // checked against the rigs here as well.
        for (const dressing::ClothSlot* item : items) {
            sameType(item->object(), "ClothSlot", item->clothData.clothType);
            checkItem(content, file, item->object(), "ClothSlot.clothData", item->clothData, errors);
        }
    }
}

// Follows the names each level holds: its template, its pages and the texts of its reminders. A
// catalogue that does not load is left without a word, since there is nothing to follow.
void checkCatalogue(const Content& content, Resources& resources, const std::string& path,
                    ContentErrors& errors) {
    ContentErrors loadErrors;  // reported by the loader's own check
    auto model = resources.load<core::LevelsModel>(path, &loadErrors);
    if (!model) return;
    const std::string file = path + std::string(platform::AssetKind<core::LevelsModel>::extensions[0]);
    const std::set<std::string> languages = tableLanguages(resources);
    for (std::size_t i = 0; i < model->levelInfos.size(); ++i) {
        const core::LevelInfo& level = model->levelInfos[i];
        const std::string at = "levelInfos[" + std::to_string(i) + "]";
        const std::string levelTemplate = GameController::levelPath + level.pathName;
        // The lookup is among the templates that loaded, so a level whose template exists but
        // failed to load is reported here too.
        if (!content.templates.count(levelTemplate))
            errors.push_back({file, at, "pathName", "'" + level.pathName + "' names no level template (looked for " +
                                                        levelTemplate + ")"});
        // The names compared are the ones core::templateName gives for the loaded pages, not their
        // file paths.
        for (std::size_t p = 0; p < level.pageDatas.size(); ++p)
            if (!content.pageNames.count(level.pageDatas[p]))
                errors.push_back({file, at, "pageDatas[" + std::to_string(p) + "]",
                                  "no page '" + level.pageDatas[p] + "' under book/ClothPage"});
        // The book shows its pages two at a time and turns back to the first pair before a last
        // page alone: that page, and its theme, never show.
        const std::size_t pages = level.pageDatas.size();
        // The two cases exclude each other: one page is odd too, but gets only the first message.
        // With 5 pages the last, index 4, is named as the one that never shows; 4 or 6 pages pass.
        if (pages < 2)
            errors.push_back({file, at, "pageDatas",
                              std::to_string(pages) + " pages: the book opens on two, a left and a right"});
        else if (pages % 2 == 1)
            errors.push_back({file, at, "pageDatas[" + std::to_string(pages - 1) + "]",
                              "the page '" + level.pageDatas[pages - 1] + "' never shows: the book turns " +
                                  "two pages at a time, so a level needs an even number of them (it has " +
                                  std::to_string(pages) + ")"});
        for (std::size_t r = 0; r < level.remindDatas.size(); ++r) {
            const std::string& key = level.remindDatas[r].idLocalize;
            // A reminder without a key has no text to look for.
            if (key.empty()) continue;
            for (const std::string& language : languages) {
                // A level with id "01" has its English texts in "Localization/en/story01". Every
                // language is tried, so a key missing from two of them gives two errors. A table
                // that is absent or does not load counts as lacking the key.
                const std::string table = "Localization/" + language + "/story" + level.id;
                ContentErrors why;
                auto texts = resources.load<platform::LocalizationTable>(table, &why);
                if (!texts || !texts->find(key))
                    errors.push_back({file, at, "remindDatas[" + std::to_string(r) + "].idLocalize",
                                      "no text '" + key + "' in " + table + ".po"});
            }
        }
    }
}

}  // namespace

// Climbs from the object to the root, putting each name in front of what it has so far: "Item"
// first, then "Cell_1/Item". It stops at the object without a parent, so the root's own name never
// appears.
std::string pathInFile(const platform::Object& o) {
    std::string p;
    for (const platform::Object* at = &o; at->parent(); at = at->parent())
        p = p.empty() ? at->name() : at->name() + "/" + p;
    return p;
}

std::set<std::string> tableLanguages(Resources& resources) {
    std::set<std::string> languages;
    for (const std::string& t : resources.list<platform::LocalizationTable>("Localization")) {
        // In "Localization/en/story01" the slashes are at 12 and 15, so the language is the 2
        // characters from 13. A table directly under Localization has no second slash and names no
        // language. The set keeps one entry per language, however many tables it has.
        const std::size_t a = t.find('/'), b = t.find('/', a + 1);
        if (b != std::string::npos) languages.insert(t.substr(a + 1, b - a - 1));
    }
    return languages;
}

// Runs in three passes over content loaded once. All the rigs must be gathered before the first
// page is checked, because an item passes if any of them can wear it. A template that fails to
// load is simply not in the map.
std::size_t checkContentRules(Resources& resources, ContentErrors& errors) {
    Content content;
    ContentErrors loadErrors;  // each file's own problems are the template check's to report
    for (const std::string& path : resources.list<Template>(""))
        if (auto t = resources.load<Template>(path, &loadErrors)) content.templates.emplace(path, std::move(t));
    // Pages are looked up among the templates already loaded, so one that failed to load adds no
    // name, and a level that asks for it is reported.
    for (const std::string& path : resources.list<Template>("book/ClothPage"))
        if (auto it = content.templates.find(path); it != content.templates.end())
            content.pageNames.insert(core::templateName(*it->second));

    std::size_t looked = 0;
    for (const auto& [path, t] : content.templates) {
        if (!t->root()) continue;
        std::vector<const CharacterController*> rigs;
        collect(*t->root(), rigs);
        for (const CharacterController* rig : rigs) {
            checkRig(path + ".template.json", *rig, errors);
            content.rigs.push_back(rig);
            ++looked;
        }
    }
    for (const auto& [path, t] : content.templates) {
        if (!t->root()) continue;
        std::vector<const PageController*> pages;
        collect(*t->root(), pages);
        for (const PageController* page : pages) {
            checkPage(content, path + ".template.json", *page, errors);
            ++looked;
        }
    }
    // A catalogue counts as one in the result, whatever number of levels it holds, and counts even
    // if it does not load.
    for (const std::string& path : resources.list<core::LevelsModel>("")) {
        checkCatalogue(content, resources, path, errors);
        ++looked;
    }
    return looked;
}

namespace {
// The "{name}" places of a line.
std::vector<std::string> placesIn(const std::string& line) {
    // "Day {n} of {m}" gives "{n}" and "{m}", braces included, so that they can be searched for as
    // they stand. A brace that is never closed gives nothing. A place written twice is listed
    // twice.
    std::vector<std::string> places;
    for (std::size_t open = line.find('{'); open != std::string::npos; open = line.find('{', open + 1))
        if (const std::size_t close = line.find('}', open); close != std::string::npos)
            places.push_back(line.substr(open, close - open + 1));
    return places;
}
}  // namespace

// Groups the tables by name, then compares each with its kin in both directions, so neither
// language is the master: a key or a place that only one of them has is reported against the one
// lacking it. With three languages, a key missing from one is reported twice, once for each of the
// others that has it.
std::size_t checkTextTables(Resources& resources, ContentErrors& errors) {
    // table name ("story01") -> language -> table
    std::map<std::string, std::map<std::string, platform::AssetRef<platform::LocalizationTable>>> tables;
    const std::set<std::string> languages = tableLanguages(resources);
    for (const std::string& path : resources.list<platform::LocalizationTable>("Localization")) {
        // "Localization/en/story01" is split into the language "en" and the name "story01".
        const std::size_t a = path.find('/'), b = path.find('/', a + 1);
        if (b == std::string::npos) continue;
        ContentErrors loadErrors;  // the table's own problems are its loader's to report
        // A table that fails to load is stored all the same, as null. That keeps it apart from a
        // table that is not there: it is not reported as missing below, only passed over.
        tables[path.substr(b + 1)][path.substr(a + 1, b - a - 1)] =
            resources.load<platform::LocalizationTable>(path, &loadErrors);
    }
    std::size_t looked = 0;
    for (const auto& [name, byLanguage] : tables) {
        for (const std::string& language : languages) {
            const std::string file = "Localization/" + language + "/" + name + ".po";
            auto it = byLanguage.find(language);
            if (it == byLanguage.end()) {
                // There is always a first entry to name: a table name enters the map only together
                // with a language.
                const std::string other = "Localization/" + byLanguage.begin()->first + "/" + name + ".po";
                errors.push_back({file, "", "", "missing: " + other + " has no table beside it in '" + language + "'"});
                continue;
            }
            const auto& table = it->second;
            // Only tables that loaded are counted and compared.
            if (!table) continue;
            ++looked;
            for (const char* field : {"Language", "Project-Id-Version", "Last-Translator", "Plural-Forms"}) {
                const std::string* value = table->headerField(field);
                if (!value || value->empty())
                    errors.push_back({file, "header", field, "the header has no " + std::string(field)});
            }
            // A table that states no language is not compared with its folder.
            if (!table->language().empty() && table->language() != language)
                errors.push_back({file, "header", "Language",
                                  "says '" + table->language() + "' in the folder of '" + language + "'"});
            for (const auto& [otherLanguage, other] : byLanguage) {
                if (otherLanguage == language || !other) continue;
                for (const std::string& key : other->keys()) {
                    const std::string* line = table->find(key);
                    if (!line) {
                        errors.push_back({file, key, "msgctxt",
                                          "no entry for '" + key + "', which Localization/" + otherLanguage + "/" +
                                              name + ".po has"});
                        continue;
                    }
                    // The game fills a line's "{name}" places; a translation without one would lose
                    // its number, and a place of its own would show as written.
                    for (const std::string& place : placesIn(*other->find(key)))
                        if (line->find(place) == std::string::npos)
                            errors.push_back({file, key, "msgstr",
                                              "has no " + place + ", which Localization/" + otherLanguage + "/" +
                                                  name + ".po has"});
                }
            }
        }
    }
    return looked;
}

// Only adds the checks to the list; nothing is read or checked by this call itself. Each text
// describes the check it stands beside.
void registerContentRules() {
    platform::addContentCheck("text tables checked against each other's keys and headers", checkTextTables);
    platform::addContentCheck("rigs, pages and catalogues checked against each other", checkContentRules);
    platform::addContentCheck("content that would leave a player stuck", checkContentTraps);
    platform::addContentCheck("levels' stories checked against their texts, voices and bubbles", checkStoryRules);
    platform::addContentCheck("screens checked for what a child can read and reach", checkReachRules);
}

}  // namespace flow
