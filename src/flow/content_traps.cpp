/*
 * Finds content that loads but would leave the player stuck or misled: a catalogue without levels,
 * repeated level numbers, an overlong wait in the diary, empty or unreadable texts, negative
 * prices. checkContentTraps lists the catalogues, tables and pages and gives each file to its own
 * check, which loads it, appends what it finds and passes over a file that does not load. The
 * checks share nothing but the error list, so their order affects only the order of the messages.
 */
#include "flow/content_traps.h"

#include <cmath>
#include <map>
#include <string>

#include "core/catalogue.h"
#include "flow/book_controller.h"
#include "flow/content_rules.h"
#include "dressing/cloth_slot.h"
#include "platform/content/asset_kinds.h"
#include "platform/content/localization.h"
#include "platform/content/template_asset.h"

namespace flow {

using platform::ContentErrors;
using platform::Resources;

namespace {

// The offset of the first byte that does not continue valid UTF-8, or npos.
std::size_t badUtf8At(std::string_view s) {
    // Reads one character a turn. The lead byte tells its length n, the following bytes add 6 bits
    // each: C3 A9 has n = 2 and gives 3 << 6 | 0x29 = 0xE9. A stray continuation byte gives n = 0,
    // and a character cut off by the end of the text fails the size test. The offset returned is
    // that of the lead byte, even when a later byte is the bad one.
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return i;
        std::uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (std::size_t k = 1; k < n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 0x2) return i;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and past U+10FFFF are not UTF-8 either.
        static constexpr std::uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return i;
        i += n;
    }
    return std::string_view::npos;
}

void checkCatalogue(Resources& resources, const std::string& path, ContentErrors& errors) {
    ContentErrors loadErrors;  // the loader's own problems are its check's to report
    auto model = resources.load<core::LevelsModel>(path, &loadErrors);
    if (!model) return;
    const std::string file = path + std::string(platform::AssetKind<core::LevelsModel>::extensions[0]);
    if (model->levelInfos.empty())
        errors.push_back({file, "", "levelInfos", "no levels: the game would wait for a book that never comes"});
    // Level number to the first index that uses it. emplace leaves an existing entry alone, so a
    // third level with the same number is also reported against the first.
    std::map<int, std::size_t> firstOf;
    for (std::size_t i = 0; i < model->levelInfos.size(); ++i) {
        const core::LevelInfo& level = model->levelInfos[i];
        const std::string at = "levelInfos[" + std::to_string(i) + "]";
        if (auto [it, fresh] = firstOf.emplace(level.level, i); !fresh)
            errors.push_back({file, at, "level",
                              "level " + std::to_string(level.level) + " is also levelInfos[" +
                                  std::to_string(it->second) + "]: the diary could not leave it"});
        const float wait = level.timeShowDiaryText;
        // Written as a negated range so that NaN is caught too: it fails every comparison, and a
        // plain test for below 0 or above the limit would let it pass.
        if (!(wait >= 0 && wait <= kMaxDiaryTextSeconds))
            errors.push_back({file, at, "timeShowDiaryText",
                              "waits " + std::to_string(wait) + " s before the diary writes; at most " +
                                  std::to_string(int(kMaxDiaryTextSeconds)) + " s"});
    }
}

void checkTable(Resources& resources, const std::string& path, ContentErrors& errors) {
    ContentErrors loadErrors;
    auto table = resources.load<platform::LocalizationTable>(path, &loadErrors);
    if (!table) return;
    const std::string file = path + std::string(platform::AssetKind<platform::LocalizationTable>::extensions[0]);
    if (table->size() == 0) errors.push_back({file, "", "", "holds no texts: the player would read nothing"});
    for (const std::string& key : table->keys()) {
        const std::string* text = table->find(key);
        // A key without a text is checked as an empty one, which passes.
        const std::string_view shown = text ? std::string_view(*text) : std::string_view();
        for (std::string_view s : {std::string_view(key), shown})
            if (std::size_t at = badUtf8At(s); at != std::string_view::npos) {
                errors.push_back({file, key, "", "not UTF-8 at byte " + std::to_string(at) +
                                                     ": the player would see boxes"});
                // One error for each entry is enough: when the key itself is bad, its text is not
                // looked at. The byte offset counts from the start of whichever of the two failed.
                break;
            }
    }
}

void checkPrice(const std::string& file, const platform::Object& where, const std::string& field,
                const core::ClothData& data, ContentErrors& errors) {
    // Zero is a valid price and passes.
    if (data.clothCoin < 0)
        errors.push_back({file, pathInFile(where), field + ".clothCoin",
                          "a price of " + std::to_string(data.clothCoin) + " coins: prices are 0 or more"});
}

void checkPages(Resources& resources, const std::string& path, ContentErrors& errors) {
    ContentErrors loadErrors;
    // Its records alone: the start reads no page's art (a browser fetches it with the level).
    auto page = resources.load<platform::TemplateData>(path, &loadErrors);
    if (!page || !page->root()) return;
    const std::string file = path + ".template.json";
    std::vector<const PageController*> pages;
    page->root()->getComponentsInChildren(pages, true);
    for (const PageController* p : pages) {
        const auto& datas = p->pageData.clothDatas;
        for (std::size_t i = 0; i < datas.size(); ++i)
            checkPrice(file, p->object(), "PageController.pageData.clothDatas[" + std::to_string(i) + "]", datas[i],
                       errors);
    }
    // The items in the cells hold records of their own, apart from the page's list, so a wrong
    // price in both places is reported twice, each under its own field.
    std::vector<const dressing::ClothSlot*> items;
    page->root()->getComponentsInChildren(items, true);
    for (const dressing::ClothSlot* item : items)
        checkPrice(file, item->object(), "ClothSlot.clothData", item->clothData, errors);
}

}  // namespace

// Returns the number of files listed, including those that did not load. Only templates in the
// page folder have their prices checked.
std::size_t checkContentTraps(Resources& resources, ContentErrors& errors) {
    std::size_t looked = 0;
    const auto [catalogues, tables] = resources.listEach<core::LevelsModel, platform::LocalizationTable>("");
    for (const std::string& path : catalogues) checkCatalogue(resources, path, errors), ++looked;
    for (const std::string& path : tables) checkTable(resources, path, errors), ++looked;
    for (const std::string& path : resources.list<platform::Template>(core::LevelsModel::kPageFolder))
        checkPages(resources, path, errors), ++looked;
    return looked;
}

}  // namespace flow
