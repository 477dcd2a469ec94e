/*
 * Shows the game's clothes by type, page by page, and lets the player put on those already
 * collected. OnOpen counts the items of each type and splits the types into pages that fit the
 * card; showPage then draws one page from a fresh allItems list, with a button on collected items
 * and a badge on locked ones. Where a picture's files are still on their way, the page leaves a
 * faint cell and starts showWhenArrived, which draws it again when some have come. A tap ends in
 * dress, which hands the item to the heroine on stage.
 */
#include "flow/closet.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/game_manager.h"
#include "core/level_files.h"
#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "flow/book_controller.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "platform/content/template_asset.h"
#include "platform/scene/engine.h"
#include "platform/scene/widgets.h"
#include "ui/localized_text.h"
#include "ui/ui_controller.h"

namespace flow {

using core::CharacterCloth;
using platform::Object;

namespace {

// The interface line that names a type of item.
const char* typeKey(CharacterCloth type) {
    // The key also serves as the object name of the type's heading in showPage. Types not listed
    // share one line, so several groups may carry the same title.
    switch (type) {
        case CharacterCloth::Hair: return "closet_Hair";
        case CharacterCloth::Coat: return "closet_Coat";
        case CharacterCloth::Earings: return "closet_Earings";
        case CharacterCloth::Necklace: return "closet_Necklace";
        case CharacterCloth::Dress: return "closet_Dress";
        case CharacterCloth::Skirt: return "closet_Skirt";
        case CharacterCloth::Shirt: return "closet_Shirt";
        case CharacterCloth::Shoes: return "closet_Shoes";
        case CharacterCloth::Eyes: return "closet_Eyes";
        case CharacterCloth::Pupil: return "closet_Pupil";
        case CharacterCloth::Mouth: return "closet_Mouth";
        default: return "closet_More";
    }
}

Object& box(Object& parent, const std::string& name, platform::Vec2 size, platform::Vec2 at) {
    Object& o = platform::Engine::current().createObject(name, &parent);
    o.setSizeDelta(size);
    o.setAnchoredPosition(at);
    return o;
}

platform::Text& label(Object& parent, const std::string& name, const std::string& text, float size,
                      platform::Vec2 box2, platform::Vec2 at) {
    auto& t = box(parent, name, box2, at).addComponent<platform::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = {0.29f, 0.11f, 0.24f, 1};
    return t;
}

}  // namespace

std::vector<Closet::Item> Closet::allItems() {
    std::vector<Item> items;
    core::GameManager* manager = core::GameManager::Instance.get();
    platform::Resources* resources = platform::Resources::current();
    // Without the manager, its level model or the resources there is nothing to list, and the
    // closet opens with an empty page.
    if (!manager || !manager->levelsModel || !resources) return items;
    for (const std::string& path : resources->list<platform::Template>(core::LevelsModel::kPageFolder)) {
        // The page's records first; its art only once its files are in.
        const auto data = resources->load<platform::TemplateData>(path);
        if (!data || !data->root()) continue;
        // The number of the level whose files bring this page's art; it is kept in pictureWith
        // while the art is awaited, and 0 there means nothing to wait for.
        const int level = manager->levelsModel->firstLevelShowing(data->root()->name());
        const bool arrived = core::levelFilesArrived(level);
        const auto page = arrived ? resources->load<platform::Template>(path) : nullptr;
        // Both forms carry the item records, so the items are listed even before the art is in.
        const Object* root = page ? page->root() : data->root();
        if (!root) continue;
        std::vector<dressing::ClothSlot*> slots;
        root->getComponentsInChildren(slots, true);
        for (const dressing::ClothSlot* slot : slots) {
            const std::string& id = slot->clothData.clothId;
            const auto* image = page ? slot->object().getComponent<platform::Image>() : nullptr;
            const auto picture = image ? image->sprite : platform::AssetRef<platform::Sprite>{};
            // An item on several pages is listed once, by its id, with the record of the page met
            // first.
            auto seen = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.data.clothId == id; });
            // An item first met on a waiting page of level 5 has pictureWith 5; met again on a
            // page whose art is in, it keeps its record, takes the picture and goes to 0.
            if (seen != items.end()) {
                // Listed from a page whose art is still on its way: this page has its picture.
                if (seen->pictureWith && page) *seen = {seen->data, picture, 0};
                continue;
            }
            items.push_back({slot->clothData, picture, page ? 0 : level});
        }
    }
    // Stable, so items of one type stay in the order in which the pages gave them.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.data.clothType < b.data.clothType; });
    return items;
}

bool Closet::collected(const core::ClothData& item) {
    // Items without a lock, or marked as unlocked, count as collected without a look at the saved
    // data.
    if (item.unlock == core::UnlockCloth::None || item.unlock == core::UnlockCloth::Unlock) return true;
    core::GameManager* manager = core::GameManager::Instance.get();
    if (!manager) return false;
    auto named = [&](const std::vector<core::ClothData>& list) {
        return std::any_of(list.begin(), list.end(), [&](const core::ClothData& d) { return d.clothId == item.clothId; });
    };
    // A locked item counts as collected if its id is among the saved unlocks or in one of the
    // saved looks.
    if (named(manager->clothUnlockData.clothDatas)) return true;
    for (const core::CharacterData& look : manager->SavedCharacterData.characterData)
        if (named(look.clothDatas)) return true;
    // The last chance is the heroine on stage, who is asked about the item herself.
    const GameController* game = GameController::Instance.get();
    const LevelController* level = game ? game->currentLevel.get() : nullptr;
    const dressing::CharacterController* heroine = level ? level->dressedHeroine() : nullptr;
    return heroine && heroine->CheckCloth(item);
}

void Closet::OnActivate() {
    const platform::Handle<Closet> self(this);
    auto wire = [self](const platform::Handle<ui::UIButton>& button, auto action) {
        // The buttons keep a handle to the closet, so a tap after it is gone does nothing.
        if (ui::UIButton* b = button.get())
            b->SetUpEvent([self, action] {
                if (Closet* closet = self.get()) action(*closet);
            });
    };
    for (const auto& open : openBtns) wire(open, [](Closet& c) { c.OnOpen(); });
    for (const auto& close : closeBtns) wire(close, [](Closet& c) { c.OnClose(); });
    // Stepping past either end is harmless: showPage clamps the number.
    wire(prevBtn, [](Closet& c) { c.showPage(c.page_ - 1); });
    wire(nextBtn, [](Closet& c) { c.showPage(c.page_ + 1); });
    platform::setActive(container, false);
}

bool Closet::isOpen() const {
    const Object* panel = container.get();
    return panel && panel->activeInHierarchy();
}

int Closet::pageCount() const {
    // At least 1, so an empty closet reads "1 / 1" and the clamp in showPage has a valid upper
    // bound of 0.
    return std::max(1, int(pages_.size()));
}

float Closet::typeHeight(int items) {
    // The heading, the rows rounded up, and the gap below. One item more than kPerRow makes two
    // rows. These numbers must match the steps by which showPage moves y, or a page would run off
    // the card.
    return 60 + float((items + kPerRow - 1) / kPerRow) * (kCell + 8) + 16;
}

void Closet::OnOpen() {
    ui::UIController* root = ui::UIController::Instance.get();
    // True while the dressing display is on screen; the diary's click lock is then left alone.
    const bool dressing = ui::UIController::gamePlay() && ui::UIController::gamePlay()->object().activeInHierarchy();
    // Over the diary it holds the diary's buttons back, as the other popups do.
    if (!dressing && root) {
        // If the flag is already up, something else holds the buttons and the closet stays shut.
        // Otherwise it is raised here and lowered again in OnClose.
        if (root->isClickNext) return;
        root->isClickNext = true;
    }
    // Types in the order of the items, each with its count.
    std::vector<std::pair<CharacterCloth, int>> types;
    for (const Item& item : allItems()) {
        auto it = std::find_if(types.begin(), types.end(), [&](const auto& t) { return t.first == item.data.clothType; });
        if (it == types.end()) types.emplace_back(item.data.clothType, 1);
        else ++it->second;
    }
    // A page holds the types whose rows fit its height, so none runs off the card.
    pages_.clear();
    const float room = rows ? rows->rectSize().y : 0;
    float used = 0;
    for (const auto& [type, count] : types) {
        const float height = typeHeight(count);
        // With room for 1000 and heights of 400, 400 and 300, the third type would reach 1100 and
        // starts a new page. A type taller than the room gets a page to itself.
        if (pages_.empty() || (used + height > room && !pages_.back().empty())) {
            pages_.emplace_back();
            used = 0;
        }
        pages_.back().push_back(type);
        used += height;
    }
    platform::setActive(container, true);
    showPage(0);
}

void Closet::OnClose() {
    const bool dressing = ui::UIController::gamePlay() && ui::UIController::gamePlay()->object().activeInHierarchy();
    if (ui::UIController* root = ui::UIController::Instance.get(); root && !dressing) root->isClickNext = false;
    // Ends the wait for pictures, which has no page to redraw once the closet is shut.
    stopRoutine(pictureWait_);
    platform::setActive(container, false);
}

void Closet::showPage(int page) {
    Object* parent = rows.get();
    if (!parent) return;
    page_ = std::clamp(page, 0, pageCount() - 1);
    // The page shown before goes at the end of the frame; out of sight now.
    for (std::size_t i = 0; i < parent->childCount(); ++i)
        if (Object* old = parent->child(i); old && old->activeSelf()) {
            // Rows hidden by an earlier call in the same frame fail the test above, so they are
            // not destroyed twice.
            old->setActive(false);
            engine().destroy(*old);
        }
    if (platform::Text* t = pageText.get())
        t->text = std::to_string(page_ + 1) + " / " + std::to_string(pageCount());
    // Read anew on each drawing, so pictures that came in since are found. ofType below points
    // into this list, which must not change while the page is built.
    const std::vector<Item> items = allItems();
    const platform::Handle<Closet> self(this);
    std::vector<int> waiting;
    // y is the lower edge of what is placed so far; it starts at the top of the card, measured
    // from its middle, and goes down.
    float y = parent->rectSize().y / 2;
    const std::vector<CharacterCloth> none;
    for (const CharacterCloth type : pages_.empty() ? none : pages_[std::size_t(page_)]) {
        std::vector<const Item*> ofType;
        int have = 0;
        for (const Item& item : items)
            if (item.data.clothType == type) {
                ofType.push_back(&item);
                have += collected(item.data);
            }
        Object& group = box(*parent, typeKey(type), {parent->rectSize().x, 60}, {0, y - 30});
        const std::string count = ui::interfaceLine("closet_count", {{"type", ui::interfaceLine(typeKey(type))},
                                                                     {"have", std::to_string(have)},
                                                                     {"all", std::to_string(ofType.size())}});
        label(group, "Count", count, 40, {parent->rectSize().x, 60}, {0, 0});
        y -= 60;
        for (std::size_t i = 0; i < ofType.size(); ++i) {
            // Moves down one row at the first cell of each. y is then the row's lower edge, so y +
            // kCell / 2 + 4 is its middle.
            if (i % kPerRow == 0) y -= kCell + 8;
            const Item& item = *ofType[i];
            // Centres a full row on 0: with four to a row the columns would stand at -1.5, -0.5,
            // 0.5 and 1.5 steps. A shorter last row fills from the left.
            const float x = (float(i % kPerRow) - (kPerRow - 1) / 2.0f) * (kCell + 8);
            Object& cell = box(*parent, item.data.clothId, {kCell, kCell}, {x, y + kCell / 2 + 4});
            auto& picture = cell.addComponent<platform::Image>();
            picture.sprite = item.picture;
            picture.preserveAspect = true;
            if (item.pictureWith) {
                // An empty cell until the picture comes.
                picture.color = {0.29f, 0.11f, 0.24f, 0.12f};
                // Many items can wait for the same level; its number is listed once.
                if (std::find(waiting.begin(), waiting.end(), item.pictureWith) == waiting.end())
                    waiting.push_back(item.pictureWith);
            }
            const bool have = collected(item.data);
            // Comes after the faint colour on purpose: an item both locked and waiting gets the
            // silhouette's colour.
            if (!have) {
                // A silhouette: the picture in one dark colour, and what it takes to have it.
                picture.color = {0.24f, 0.16f, 0.26f, 0.6f};
                picture.receivesTouches = false;
                // A coin lock shows its price; other locks show the advert line.
                const bool coins = item.data.unlock == core::UnlockCloth::LockCoin;
                Object& badge = box(cell, "Badge", {120, 48}, {0, -52});
                badge.addComponent<platform::Image>().color = coins ? platform::Color{1, 0.95f, 0.8f, 1}
                                                                    : platform::Color{1, 0.85f, 0.92f, 1};
                label(badge, "Price", coins ? std::to_string(item.data.clothCoin) : ui::interfaceLine("closet_ad"), 32, {120, 48}, {0, 0});
                // Skips the button below, so a locked item can't be put on from here.
                continue;
            }
            auto& button = cell.addComponent<ui::UIButton>();
            // A copy, because the list it comes from is gone by the time the button is tapped.
            const core::ClothData data = item.data;
            button.SetUpEvent([self, data] {
                if (Closet* closet = self.get()) closet->dress(data);
            });
        }
        y -= 16;
    }
    // The old wait is stopped before a new one starts, so at most one runs, and for the page now
    // shown.
    stopRoutine(pictureWait_);
    if (!waiting.empty()) pictureWait_ = startRoutine(showWhenArrived(std::move(waiting)));
}

// The list is taken by value, so the routine owns it across its waits; a reference to the caller's
// list would dangle. It looks once a frame and goes on as soon as one of the levels is in.
platform::Routine Closet::showWhenArrived(std::vector<int> levels) {
    auto someArrived = [&levels] {
        return std::any_of(levels.begin(), levels.end(), [](int level) { return core::levelFilesArrived(level); });
    };
    while (!someArrived()) co_await platform::nextFrame();
    // Shown again with what came; the page waits anew for the rest.
    pictureWait_ = {};
    // The handle was cleared first because showPage stops the routine it names, which would be
    // this one while it is still running.
    if (isOpen()) showPage(page_);
}

bool Closet::dress(const core::ClothData& item) {
    GameController* game = GameController::Instance.get();
    LevelController* level = game ? game->currentLevel.get() : nullptr;
    dressing::CharacterController* heroine = level ? level->dressedHeroine() : nullptr;
    const ui::UIGamePlay* display = ui::UIController::gamePlay();
    // Collected is tested again at the tap, and there must be a heroine and a visible dressing
    // display; otherwise nothing changes and the result is false.
    if (!heroine || !display || !display->object().activeInHierarchy() || !collected(item)) return false;
    // The book's own item when this level's pages have it, so its cell hides it as for a drag;
    // else one made for the moment, as an item of a page of another theme would be.
    std::vector<dressing::ClothSlot*> shown;
    for (const auto& page : level->pages)
        if (page) page->getComponentsInChildren(shown, true);
    for (dressing::ClothSlot* slot : shown)
        if (slot->clothData.clothId == item.clothId) {
            heroine->Action_Trigger(*slot);
            return true;
        }
    Object& stand = engine().createObject("ClosetItem", &object());
    // Switched off before it gets its ClothSlot, so the makeshift item stays out of sight.
    stand.setActive(false);
    auto& slot = stand.addComponent<dressing::ClothSlot>();
    slot.clothData = item;
    // The item passed the collected test above, so its copy is marked as unlocked whatever lock
    // its page record has.
    slot.clothData.unlock = core::UnlockCloth::Unlock;
    heroine->Action_Trigger(slot);
    // The stand serves for this one call; the heroine must not count on the slot afterwards.
    engine().destroy(stand);
    return true;
}

void ClosetTab::OnActivate() {
    if (ui::UIButton* b = button.get())
        b->SetUpEvent([] {
            // Looked up at the tap, not when the tab is wired, so the tab may become active before
            // the closet exists.
            if (Closet* closet = Closet::Instance.get()) closet->OnOpen();
        });
}

}  // namespace flow
