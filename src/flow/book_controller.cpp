/*
 * Places the cloth book for the screen's shape, gathers the records of its pages and supplies
 * theme captions. CallStart and CallStartLocal are two ways in: both set the placement, call
 * collectPages to copy the current level's page list and read the records, and then tell the
 * level. Pages can rebuild their own record from the cells they hold with AutoGenerate, and that
 * record is what GetPageDatas later reads from the page templates.
 */
#include "flow/book_controller.h"

#include "platform/content/localization.h"
#include "ui/localized_text.h"

#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "makeup/makeup_ctrl.h"
#include "platform/scene/camera.h"
#include "platform/scene/engine.h"

#include <iterator>

namespace flow {

namespace {

// Tablet-like screens from this aspect ratio on.
constexpr float kWideScreen = 0.8f;

// Null without a game controller or a running level, so callers test the result.
LevelController* currentLevel() {
    GameController* g = GameController::Instance.get();
    return g ? g->currentLevel.get() : nullptr;
}

float aspectOf(const platform::Engine& engine) {
    const platform::Camera* camera = engine.mainCamera();
    // Without a camera the aspect is 0, which counts as a narrow screen in both placements.
    return camera ? camera->aspect() : 0;
}

}  // namespace

namespace {
// Each theme's name in the interface table's keys, and its English caption.
struct ThemeWords {
    const char* name;
    const char* caption;
};
// Looked up by the number of the ClothTheme value, so the order must follow that enum. Name and
// caption can differ: the key is "theme_SchoolUniform", the English caption "Uniform".
constexpr ThemeWords kThemeWords[] = {
    {"Casual", "Casual"},         {"Cleaning", "Cleaning"}, {"SchoolUniform", "Uniform"},
    {"Party", "Party"},           {"Model", "Model"},       {"Cosplay", "Cosplay"},
    {"SpecialDay", "SpecialDay"}, {"Pijama", "Pijama"},     {"Stylized", "Stylized"},
    {"Bikini", "Bikini"},
};

const ThemeWords* themeWords(core::ClothTheme theme) {
    // A negative value turns into a huge index here and fails the bound below like one past the
    // end.
    const auto index = static_cast<std::size_t>(theme);
    return index < std::size(kThemeWords) ? &kThemeWords[index] : nullptr;
}
}  // namespace

std::string shownCaption(core::ClothTheme theme) {
    const ThemeWords* words = themeWords(theme);
    if (!words) return {};
    // A missing language, table or line, or an empty line, falls through to the English caption.
    if (const platform::Localization* texts = platform::Localization::current())
        if (const auto table = texts->table(ui::LocalizedText::kTable))
            if (const std::string* line = table->find(std::string("theme_") + words->name);
                line && !line->empty())
                return *line;
    return words->caption;
}

const char* themeCaption(core::ClothTheme theme) {
    const ThemeWords* words = themeWords(theme);
    return words ? words->caption : nullptr;
}

BookPlacement localBookPlacement(float a) {
    // The first bound that fits wins, so the tests must stay in rising order. A 1080 x 1920 screen
    // has 0.5625 and gets y -500 at scale 0.95; 1080 x 2400 has 0.45 and gets y -560 at the
    // authored scale.
    if (a < 0.44f) return {{0, -520, 0}, 0};
    if (a < 0.51f) return {{0, -560, 0}, 0};
    if (a < 0.60f) return {{0, -500, 0}, 0.95f};
    if (a < 0.66f) return {{0, -470, 0}, 0.9f};
    if (a <= 0.76f) return {{0, -520, 0}, 0};
    return {{0, -500, 0}, 0};
}

void BookController::collectPages() {
    bookSkel = object().getComponent<platform::SkeletonView>();
    LevelController* level = currentLevel();
    // Without a level the list is emptied, and pageDatas with it, so no pages of an earlier level
    // stay behind.
    pageControllers =
        level ? level->levelInfo.pageControllers : std::vector<platform::AssetRef<platform::Template>>{};
    GetPageDatas();
}

void BookController::CallStart() {
    LevelController* level = currentLevel();
    // A 3:4 screen has 0.75 and keeps the authored placement; from 0.8 on, book and character are
    // shrunk and moved.
    if (aspectOf(engine()) >= kWideScreen) {
        object().setLocalPosition({0, -250, 0});
        object().setLocalScale(platform::Vec3::one() * 0.8f);
        if (level && level->characterController) {
            platform::Object& character = level->characterController->object();
            character.setLocalScale(platform::Vec3::one() * 0.5f);
            character.setLocalPosition({-3, 160, 0});
        }
    }
    collectPages();
    // Told last, when pageDatas is already filled.
    if (level) level->CallBookController();
}

void BookController::CallStartLocal() {
    const BookPlacement place = localBookPlacement(aspectOf(engine()));
    object().setLocalPosition(place.localPosition);
    if (place.scale > 0) object().setLocalScale(platform::Vec3::one() * place.scale);
    collectPages();
    if (LevelController* level = currentLevel()) level->CallBookwithLocal();
}

void BookController::GetPageDatas() {
    // Cleared first so that a second call doesn't double the records. Pages without a root or a
    // PageController are skipped, so an index here need not match pageControllers.
    pageDatas.clear();
    for (const auto& page : pageControllers)
        if (page && page->root())
            if (const PageController* pc = page->root()->getComponent<PageController>())
                pageDatas.push_back(pc->pageData);
}

void PageController::OnActivate() {
    // A make-up page tells the make-up step which tool it offers. The kit's own pages are
    // makeup::KitPage; this serves a book page authored as a make-up page.
    if (typePage == core::TYPE_GAME::MAKEUP)
        if (makeup::MakeupCtrl* step = makeup::MakeupCtrl::Instance.get()) step->typeMakeupCurrent = typeMakeup;
}

void PageController::OnDeactivate() {
    ClosePage();
}

void PageController::AutoGenerate() {
    pageData.clothDatas.clear();
    std::string id = object().name();
    // Removes the text wherever it stands: "Page_Party_2" becomes "Party_2", while pageName keeps
    // the full name.
    for (std::size_t at; (at = id.find("Page_")) != std::string::npos;) id.erase(at, 5);
    pageData.pageId = id;
    pageData.pageName = object().name();
    clothControllers.clear();
    for (const auto& cell : listClothPages) {
        // The item is looked for on the cell's first child; a cell without one there adds nothing.
        platform::Object* first = cell ? cell->child(0) : nullptr;
        if (dressing::ClothSlot* item = first ? first->getComponent<dressing::ClothSlot>() : nullptr)
            clothControllers.push_back(item);
    }
    for (const auto& item : clothControllers)
        if (item) pageData.clothDatas.push_back(item->clothData);
}

}  // namespace flow
