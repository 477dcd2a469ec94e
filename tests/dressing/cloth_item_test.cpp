/*
 * Builds clothing cells on a book page and follows an item from the lock it shows on opening,
 * through a purchase with coins, to hiding while the character wears it. The lock is worked out
 * when the page opens, from the authored state, the coins in hand and the saved unlock list, so a
 * test sets these before opening. Purchases are checked both in memory and through a second store
 * that reads the file again. Wearing and taking off are driven by Module events, without any
 * dragging.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/module.h"
#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "dressing/slot_anim.h"
#include "platform/util/log.h"
#include "platform/scene/skeleton_view.h"
#include "services/bridge.h"
#include "stand_ins.h"
#include "support/play_fixture.h"

using core::UnlockCloth;
using dressing::ClothSlot;
using dressing::SlotDrop;

namespace {

// Uses one string for both id and name, so an item is found whichever of the two the code under
// test compares.
core::ClothData item(const std::string& name, core::CharacterCloth type, UnlockCloth lock, int price) {
    core::ClothData d;
    d.clothId = d.clothName = name;
    d.clothType = type;
    d.unlock = lock;
    d.clothCoin = price;
    return d;
}

// A book page of cells, each a SlotDrop holding its item with the two badges.
class ClothItemTest : public testing_support::MiniPlayTest {
protected:
    ClothItemTest() {
        // Unlocks are reported through the service facade.
        engine.createObject("Services").addComponent<services::Bridge>();
        // The page starts inactive so that a cell can be given its data, badges and price text
        // before opening the page sets it going.
        page = &engine.createObject("Page");
        page->setActive(false);
    }

    // Builds one cell: the drop target on the outside, with the item and both badges as its
    // children. The badges are siblings of the item, so hiding a worn item does not hide them
    // through the parent; the price text sits under the coin badge and goes with it. The engine
    // owns the objects, and the returned reference is only borrowed.
    ClothSlot& cell(const core::ClothData& data) {
        platform::Object& cellObject = engine.createObject("Cell_" + data.clothName, page);
        cellObject.addComponent<SlotDrop>().clothData = data;
        platform::Object& itemObject = engine.createObject("Item", &cellObject);
        // A position other than the origin, so that a later test can tell a real return to the
        // start from a reset to zero.
        itemObject.setLocalPosition({4, 6, 0});
        auto& slot = itemObject.addComponent<ClothSlot>();
        slot.clothData = data;
        slot.rewardUnlock = &engine.createObject("RewardBadge", &cellObject);
        platform::Object& coin = engine.createObject("CoinBadge", &cellObject);
        slot.coinUnlock = &coin;
        slot.coinText = &engine.createObject("Price", &coin).addComponent<platform::Text>();
        return slot;
    }
    void openPage() {
        page->setActive(true);
        // Long enough to pass the worn-item check, which runs a tenth of a second after opening.
        run.runSeconds(0.2);
    }
    // An empty handle counts as not shown, so a missing badge does not crash the check.
    static bool shown(const platform::Handle<platform::Object>& o) { return o && o->activeSelf(); }

    platform::Object* page = nullptr;
};

TEST_F(ClothItemTest, WhenItsPageOpensAnItemShowsItsLockByTheCoinsThePlayerHas) {
    // The authored lock, coins and earlier unlock go in; the state and the three visible results
    // come out. The price is 100 throughout.
    struct Case {
        UnlockCloth authored;
        int coins;
        bool listedBefore;
        UnlockCloth state;
        bool draggable, coinBadge, rewardBadge;
    };
    // Coins matter only to an item authored with the coin lock: 500 coins do not turn a reward
    // lock into a coin lock. An item with no authored lock state gets the reward lock, and an item
    // in the saved list is open whatever was authored.
    const Case cases[] = {
        {UnlockCloth::LockCoin, 101, false, UnlockCloth::LockCoin, false, true, false},
        // Exactly the price can buy it; one coin less leaves only the rewarded ad.
        {UnlockCloth::LockCoin, 100, false, UnlockCloth::LockCoin, false, true, false},
        {UnlockCloth::LockCoin, 99, false, UnlockCloth::LockReward, false, false, true},
        {UnlockCloth::None, 0, false, UnlockCloth::LockReward, false, false, true},
        {UnlockCloth::LockReward, 500, false, UnlockCloth::LockReward, false, false, true},
        {UnlockCloth::Unlock, 0, false, UnlockCloth::Unlock, true, false, false},
        {UnlockCloth::LockReward, 0, true, UnlockCloth::Unlock, true, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(n));
        core::Module::cr_Coin(c.coins);
        // A new name for each case, because the unlock list and the earlier cells live on through
        // the loop and a reused name could match an entry left by another case.
        const std::string name = "dress-" + std::to_string(++n);
        if (c.listedBefore) {
            manager->clothUnlockData.clothDatas.push_back(
                item(name, core::CharacterCloth::Dress, UnlockCloth::Unlock, 100));
            manager->clothUnlockData.SaveData();
        }
        ClothSlot& slot = cell(item(name, core::CharacterCloth::Dress, c.authored, 100));
        openPage();
        EXPECT_EQ(slot.clothData.unlock, c.state);
        EXPECT_EQ(slot.isUnlockCloth, c.draggable);
        EXPECT_EQ(shown(slot.coinUnlock), c.coinBadge);
        EXPECT_EQ(shown(slot.rewardUnlock), c.rewardBadge);
        if (c.coinBadge) {
            EXPECT_EQ(slot.coinText->text, "100");
        }
        // Closed again so that the next cell is added to an inactive page and the next openPage
        // really opens it.
        page->setActive(false);
    }
}

TEST_F(ClothItemTest, BuyingWithExactlyThePriceLeavesNoCoinsAndTheUnlockIsKeptForEveryLaterLevel) {
    // The page opens with exactly the price in hand: the coin lock shows and the item can be bought.
    core::Module::cr_Coin(100);
    ClothSlot& slot = cell(item("coat-2", core::CharacterCloth::Coat, UnlockCloth::LockCoin, 100));
    openPage();
    // Guards the premise: were the item open already, the checks after the purchase would prove
    // nothing.
    ASSERT_EQ(slot.clothData.unlock, UnlockCloth::LockCoin);
    slot.UnlockClothByCoin();
    EXPECT_EQ(core::Module::cr_Coin(), 0);
    EXPECT_EQ(slot.clothData.unlock, UnlockCloth::Unlock);
    EXPECT_TRUE(slot.isUnlockCloth);
    EXPECT_FALSE(shown(slot.coinUnlock));
    std::vector<std::string> unlocks;
    for (const platform::AnalyticsEvent& e : analytics.events)
        if (e.name == "a_unlock_cloth") unlocks.push_back(platform::describe(e));
    // Comparing the whole list also catches an unlock that is reported twice.
    EXPECT_EQ(unlocks, std::vector<std::string>{"a_unlock_cloth (unlock_coin=coat-2)"});

    // The same item on another level's page is free, whatever the coins.
    core::ClothUnlockData saved;
    saved.LoadData();
    ASSERT_EQ(saved.clothDatas.size(), 1u);
    EXPECT_EQ(saved.clothDatas[0].clothId, "coat-2");
    ClothSlot& again = cell(item("coat-2", core::CharacterCloth::Coat, UnlockCloth::LockCoin, 100));
    // The page was still open while this cell was built, so its data arrived after the component
    // did. Closing and opening makes the cell work out its lock with the data in place.
    page->setActive(false);
    openPage();
    // The purchase left 0 coins, which by themselves would give the reward lock, so only the saved
    // list can explain the open item.
    EXPECT_EQ(again.clothData.unlock, UnlockCloth::Unlock);
}

// The purchase is killed between its two updates: the unlock is made (its event goes out) and the
// coins are not yet taken. What is on disk holds neither, so the item is never had for free.
TEST_F(ClothItemTest, APurchaseKilledHalfwayIsSavedNotAtAll) {
    core::Module::cr_Coin(150);
    ClothSlot& slot = cell(item("coat-2", core::CharacterCloth::Coat, UnlockCloth::LockCoin, 100));
    openPage();
    ASSERT_EQ(slot.clothData.unlock, UnlockCloth::LockCoin);

    // The unlock event is sent in the middle of a purchase, which makes it the place to stop.
    // _Exit ends the process without running destructors or exit handlers, so nothing gets a last
    // chance to save.
    struct KilledOnUnlock : platform::Analytics {
        void logEvent(const platform::AnalyticsEvent&) override { std::_Exit(0); }
    } killer;
    platform::Analytics::setCurrent(&killer);
    // The purchase runs in a child process. The slot and coins in this process stay as they were,
    // and only the file can show what the child managed to write.
    EXPECT_EXIT(slot.UnlockClothByCoin(), ::testing::ExitedWithCode(0), "");
    // Must be put back before the second purchase, whose unlock event would otherwise end the test
    // process itself.
    platform::Analytics::setCurrent(&analytics);

    platform::SettingsStore onDisk(store.file());
    EXPECT_EQ(onDisk.getInt("cr_Coin"), 150);
    EXPECT_EQ(onDisk.getString(core::ClothUnlockData::kKey).find("coat-2"), std::string::npos);

    // Uninterrupted, both land.
    slot.UnlockClothByCoin();
    platform::SettingsStore after(store.file());
    // 150 coins less the price of 100.
    EXPECT_EQ(after.getInt("cr_Coin"), 50);
    EXPECT_NE(after.getString(core::ClothUnlockData::kKey).find("coat-2"), std::string::npos);
}

TEST_F(ClothItemTest, WithoutARewardedAdTooFewCoinsChangeNothing) {
    core::Module::cr_Coin(150);
    ClothSlot& slot = cell(item("shoes-3", core::CharacterCloth::Shoes, UnlockCloth::LockCoin, 120));
    openPage();
    // The coins drop after the page has opened. At 150 the item priced 120 got its coin lock, so
    // the shortage of 70 is first met by the purchase and not by the lock shown.
    core::Module::cr_Coin(50);
    platform::LogCapture log;
    slot.UnlockClothByCoin();
    EXPECT_EQ(core::Module::cr_Coin(), 50);
    EXPECT_EQ(slot.clothData.unlock, UnlockCloth::LockCoin);
    EXPECT_TRUE(manager->clothUnlockData.clothDatas.empty());
    bool dropped = false;
    // Looks through the captured lines for the message, since others may be logged around it.
    for (const auto& line : log.lines())
        dropped |= line.text.find("Rewarded ad is not ready yet.") != std::string::npos;
    EXPECT_TRUE(dropped);
}

TEST_F(ClothItemTest, CellsHideTheItemSheWearsAndShowItAgainWhereItStartedWhenTakenOff) {
    core::Module::cr_Coin(0);
    ClothSlot& pink = cell(item("dress-1", core::CharacterCloth::Dress, UnlockCloth::Unlock, 0));
    ClothSlot& lilac = cell(item("dress-2", core::CharacterCloth::Dress, UnlockCloth::Unlock, 0));
    ClothSlot& shoes = cell(item("shoes-1", core::CharacterCloth::Shoes, UnlockCloth::Unlock, 0));
    openPage();

    // Wearing the pink dress hides its own cell's item alone. Putting on the lilac one, of the
    // same type, brings pink back, while the shoes are untouched because their type differs.
    core::Module::Action_Event_ChangeClothSlot(pink);
    EXPECT_FALSE(pink.object().activeSelf());
    EXPECT_TRUE(lilac.object().activeSelf());
    EXPECT_TRUE(shoes.object().activeSelf());
    core::Module::Action_Event_ChangeClothSlot(lilac);
    EXPECT_TRUE(pink.object().activeSelf());
    EXPECT_FALSE(lilac.object().activeSelf());

    // Stands in for a drag that left the item elsewhere. Taking it off must both show it and
    // return it to (4, 6, 0), where the cell first placed it.
    lilac.object().setLocalPosition({0, 0, 0});
    core::Module::Action_Event_SlotBackClick(lilac.clothData);
    EXPECT_TRUE(lilac.object().activeSelf());
    EXPECT_EQ(lilac.object().localPosition(), (platform::Vec3{4, 6, 0}));
}

TEST_F(ClothItemTest, APageThatOpensWhileSheWearsOneOfItsItemsShowsThatCellEmpty) {
    platform::Object& character = engine.createObject("Character");
    auto& rig = character.addComponent<dressing::CharacterController>();
    platform::Object& dressView = engine.createObject("Dress", &character);
    // The worn item is known by the skin its view shows, so this name has to equal the lilac
    // item's name.
    dressView.addComponent<platform::SkeletonView>().skinName = "dress-2";
    rig.slotCloths.push_back(&dressView.addComponent<dressing::SlotAnim>());
    // The level has to know the character before the page opens, or the cells would have no one to
    // compare with.
    testing_support::LevelStandIn::bound(engine).character = &rig;

    ClothSlot& pink = cell(item("dress-1", core::CharacterCloth::Dress, UnlockCloth::Unlock, 0));
    ClothSlot& lilac = cell(item("dress-2", core::CharacterCloth::Dress, UnlockCloth::Unlock, 0));
    // openPage would run 0.2 seconds and skip past the delay. Here 0.05 seconds stops short of the
    // check, and 0.1 more makes 0.15, just beyond it.
    page->setActive(true);
    run.runSeconds(0.05);
    EXPECT_TRUE(lilac.object().activeSelf());  // the check waits a tenth of a second
    run.runSeconds(0.1);
    EXPECT_FALSE(lilac.object().activeSelf());
    EXPECT_TRUE(pink.object().activeSelf());
}

TEST_F(ClothItemTest, CellsJoinTheGameControllersListWhileTheirPageIsOpen) {
    cell(item("dress-1", core::CharacterCloth::Dress, UnlockCloth::Unlock, 0));
    openPage();
    EXPECT_EQ(controller->slotDrops.size(), 1u);
    page->setActive(false);
    // No frame runs between closing and this check, so a cell has to leave the list as soon as its
    // page is deactivated.
    EXPECT_TRUE(controller->slotDrops.empty());
}

}  // namespace
