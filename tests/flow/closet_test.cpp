#include "flow/closet.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/level_files.h"
#include "platform/render/screen_boxes.h"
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

// A browser that has the first levels' files but not yet those of level 7 on.
class FilesUpTo : public platform::Referent, public core::LevelFiles {
public:
    FilesUpTo() { port.bind(*this); }
    ~FilesUpTo() { port.unbind(*this); }
    bool arrived(int level) const override { return level <= last; }
    int last = 6;
};

// Cells of the closet page shown: whether each shows a picture.
std::map<std::string, bool> picturesShown(platform::Object& rows) {
    std::map<std::string, bool> shown;
    for (std::size_t i = 0; i < rows.childCount(); ++i) {
        const platform::Object* o = rows.child(i);
        if (const auto* image = o->activeSelf() ? o->getComponent<platform::Image>() : nullptr)
            shown[o->name()] = image->sprite != nullptr;
    }
    return shown;
}

// The items of a page whose art is still on its way are listed all the same, as empty cells, and
// take their pictures once it comes, with the closet open.
TEST_F(ClosetPlay, ItemsWhosePicturesAreStillComingShowAsEmptyCellsUntilTheyCome) {
    start();
    const std::size_t items = flow::Closet::allItems().size();
    FilesUpTo files;
    const std::vector<flow::Closet::Item> all = flow::Closet::allItems();
    ASSERT_EQ(all.size(), items) << "every item listed";
    std::set<std::string> coming;
    for (const flow::Closet::Item& item : all)
        if (item.pictureWith) coming.insert(item.data.clothId);
    ASSERT_FALSE(coming.empty()) << "the later levels' pages bring items of their own";

    tap(*level()->bookParent->find("ClosetTab"));
    ASSERT_TRUE(closet().isOpen());
    int waiting = -1;
    for (int page = 0; page < closet().pageCount(); ++page) {
        closet().showPage(page);
        runSeconds(0.05);
        for (const auto& [id, picture] : picturesShown(rows())) {
            EXPECT_EQ(picture, !coming.count(id)) << id;
            if (!picture && waiting < 0) waiting = page;
        }
    }
    ASSERT_GE(waiting, 0);
    closet().showPage(waiting);
    runSeconds(0.05);
    files.last = 99;
    runSeconds(0.05);
    for (const auto& [id, picture] : picturesShown(rows())) EXPECT_TRUE(picture) << id << " once its files are in";
}

// However many items a type has, a page of the closet holds its rows inside the card, clear of the
// paging arrows: a page takes the types that fit.
TEST_F(ClosetPlay, EveryPageKeepsItsRowsOnTheCard) {
    start(0, true);
    runSeconds(0.5);
    tap(*find("HUD/UIRoot/Screen/DiaryExtras/Closet"));
    ASSERT_TRUE(closet().isOpen());
    const std::string card = "HUD/UIRoot/Screen/Closet/Panel/Card";
    std::size_t types = 0;
    for (int page = 0; page < closet().pageCount(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        if (page > 0) tap(closet().nextBtn->object());
        const auto own = platform::ownScreenBoxes(engine());
        const platform::ScreenBox panel = own.at(find(card));
        const platform::ScreenBox prev = own.at(find(card + "/Prev")), next = own.at(find(card + "/Next"));
        for (std::size_t i = 0; i < rows().childCount(); ++i) {
            const platform::Object* row = rows().child(i);
            platform::ScreenBox box;
            if (!row->activeSelf() || !platform::drawnBox(*row, own, box)) continue;
            types += row->find("Count") != nullptr;
            EXPECT_TRUE(box.min.x >= panel.min.x && box.max().x <= panel.max().x && box.min.y >= panel.min.y &&
                        box.max().y <= panel.max().y)
                << row->name() << " runs off the card";
            EXPECT_FALSE(box.overlaps(prev) || box.overlaps(next)) << row->name() << " is under a paging arrow";
        }
    }
    std::set<core::CharacterCloth> all;
    for (const flow::Closet::Item& item : flow::Closet::allItems()) all.insert(item.data.clothType);
    EXPECT_EQ(types, all.size()) << "every type on a page";
}

}  // namespace
