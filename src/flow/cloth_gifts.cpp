/*
 * Gives the player one item that otherwise takes a rewarded ad, and binds itself to the
 * ui::Wardrobe port on creation. A gift reloads the unlock list, walks the pages in the order they
 * are listed, takes the first LockReward item missing from that list, then adds it and saves.
 */
#include "flow/cloth_gifts.h"

#include <algorithm>

#include "core/game_manager.h"
#include "flow/book_controller.h"
#include "platform/content/template_asset.h"

namespace flow {

void ClothGifts::OnCreate() {
    ui::Wardrobe::port.bind(*this);
}

bool ClothGifts::giveRewardItem(core::ClothData& given) {
    core::GameManager* manager = core::GameManager::Instance.get();
    if (!manager || !manager->levelsModel) return false;
    core::ClothUnlockData& unlocked = manager->clothUnlockData;
    unlocked.LoadData();
    auto owned = [&](const core::ClothData& d) {
        // Only clothId is compared, so an item that stands on two pages counts as owned on both.
        return std::any_of(unlocked.clothDatas.begin(), unlocked.clothDatas.end(),
                           [&](const core::ClothData& u) { return u.clothId == d.clothId; });
    };
    platform::Resources* resources = platform::Resources::current();
    if (!resources) return false;
    // The pages' records alone: what is given is data, and a browser may not have every page's art yet.
    for (const std::string& path : resources->list<platform::Template>(core::LevelsModel::kPageFolder)) {
        const auto page = resources->load<platform::TemplateData>(path);
        const platform::Object* root = page ? page->root() : nullptr;
        const PageController* controller = root ? root->getComponent<PageController>() : nullptr;
        if (!controller) continue;
        for (const core::ClothData& item : controller->pageData.clothDatas) {
            if (item.unlock != core::UnlockCloth::LockReward || owned(item)) continue;
            given = item;
            // Only the copy changes: the page's record stays LockReward, and the saved list is
            // what keeps the item from being given again.
            given.unlock = core::UnlockCloth::Unlock;
            unlocked.clothDatas.push_back(given);
            unlocked.SaveData();
            return true;
        }
    }
    return false;
}

}  // namespace flow
