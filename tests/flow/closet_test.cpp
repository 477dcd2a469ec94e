#include "flow/closet.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/play_fixture.h"

namespace {

class ClosetPlay : public testing_support::PlayTest {
protected:
    flow::Closet& closet() { return *find("HUD/UIRoot/Screen/Closet")->getComponent<flow::Closet>(); }
    platform::Object& rows() { return *closet().rows; }

    // Every cell of every page as the player pages through them: its item's id, and whether it
    // is the item (a button that dresses her) or a silhouette with its badge's text.
    struct Cell {
        platform::Object* object;
        bool collected;
        std::string badge;
    };
    std::map<std::string, Cell> pagedThrough() {
        std::map<std::string, Cell> cells;
        for (int page = 0; page < closet().pageCount(); ++page) {
            if (page > 0) tap(closet().nextBtn->object());
            for (std::size_t i = 0; i < rows().childCount(); ++i) {
                platform::Object* o = rows().child(i);
                if (!o->activeSelf() || !o->getComponent<platform::Image>()) continue;  // a type's heading
                std::string badge;
                if (platform::Object* b = o->find("Badge")) badge = b->find("Price")->getComponent<platform::Text>()->text;
                cells[o->name()] = {o, o->getComponent<ui::UIButton>() != nullptr, badge};
            }
        }
        return cells;
    }
};

TEST_F(ClosetPlay, ListsWhatSheHasAndTheRestAsSilhouettesAndATapDressesHer) {
    start();
    // One item that takes an ad, unlocked before (as the gift or an ad would).
    const std::vector<flow::Closet::Item> all = flow::Closet::allItems();
    const auto bought = std::find_if(all.begin(), all.end(), [](const flow::Closet::Item& i) {
        return i.data.unlock == core::UnlockCloth::LockReward;
    });
    ASSERT_NE(bought, all.end());
    core::GameManager::Instance->clothUnlockData.clothDatas.push_back(bought->data);

    // The book's last tab.
    tap(*level()->bookParent->find("ClosetTab"));
    ASSERT_TRUE(closet().isOpen());
    const std::map<std::string, Cell> cells = pagedThrough();
    ASSERT_EQ(cells.size(), all.size()) << "every item of every page theme, once";
    for (const flow::Closet::Item& item : all) {
        SCOPED_TRACE(item.data.clothId);
        const Cell& cell = cells.at(item.data.clothId);
        const bool free = item.data.unlock == core::UnlockCloth::None || item.data.unlock == core::UnlockCloth::Unlock;
        const bool worn = heroine().CheckCloth(item.data);
        EXPECT_EQ(cell.collected, free || worn || item.data.clothId == bought->data.clothId);
        if (!cell.collected) {
            EXPECT_EQ(cell.badge, item.data.unlock == core::UnlockCloth::LockCoin ? std::to_string(item.data.clothCoin)
                                                                                   : "AD");
        }
    }

    // A tap on the unlocked item puts it on, whichever page theme it comes from.
    EXPECT_FALSE(heroine().CheckCloth(bought->data));
    const int before = heroine().scoreChangeCloth();
    platform::Object* cell = nullptr;
    for (int page = 0; page < closet().pageCount() && !cell; ++page) {
        closet().showPage(page);
        runSeconds(0.05);
        cell = rows().find(bought->data.clothId);
    }
    ASSERT_NE(cell, nullptr);
    tap(*cell);
    EXPECT_TRUE(heroine().CheckCloth(bought->data)) << "she wears it";
    EXPECT_EQ(heroine().scoreChangeCloth(), before + 1);
}

}  // namespace
