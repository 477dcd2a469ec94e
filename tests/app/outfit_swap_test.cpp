// Swapping pieces of her outfit on the shipped content: what she takes off goes back to its cell.
#include <gtest/gtest.h>

#include "app/play_session.h"
#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "platform/services/analytics.h"
#include "support/temp_folder.h"

namespace {

dressing::ClothSlot* itemOfType(flow::LevelController& level, core::CharacterCloth type) {
    for (const auto& page : level.pages) {
        if (!page || !page->activeInHierarchy()) continue;
        std::vector<dressing::ClothSlot*> items;
        page->getComponentsInChildren(items);
        for (dressing::ClothSlot* item : items)
            if (item->clothData.clothType == type && item->isUnlockCloth) return item;
    }
    return nullptr;
}

// A dress worn and then replaced by a skirt, or by a shirt, shows in its cell again.
TEST(OutfitSwap, ADressReplacedByASkirtOrAShirtComesBackToTheBook) {
    for (core::CharacterCloth replacement : {core::CharacterCloth::Skirt, core::CharacterCloth::Shirt}) {
        SCOPED_TRACE(int(replacement));
        testing_support::TempFolder save;
        platform::RecordingAnalytics analytics;
        platform::Analytics::setCurrent(&analytics);
        app::PlaySession game(DRESSUP_CONTENT_DIR, DRESSUP_COOKED_DIR, save / "settings.json");
        ASSERT_TRUE(game.scenes.loadScene("MainGame"));
        ASSERT_TRUE(game.run.runUntil(
            [] {
                flow::GameController* g = flow::GameController::Instance.get();
                return g && g->currentLevel && g->currentLevel->bookIsOpen();
            },
            60 * 5));
        flow::LevelController& level = *flow::GameController::Instance->currentLevel;
        dressing::CharacterController& heroine = *level.characterController;
        dressing::ClothSlot* dress = itemOfType(level, core::CharacterCloth::Dress);
        dressing::ClothSlot* other = itemOfType(level, replacement);
        ASSERT_TRUE(dress && other);

        heroine.Action_Trigger(*dress);  // as when the hand drops it on her
        game.run.runFrames(2);
        ASSERT_FALSE(dress->object().activeSelf()) << "she wears it, so its cell is empty";
        heroine.Action_Trigger(*other);
        game.run.runFrames(2);
        EXPECT_TRUE(dress->object().activeSelf()) << "the dress is back in the book";
        EXPECT_FALSE(other->object().activeSelf());
        platform::Analytics::setCurrent(nullptr);
    }
}

}  // namespace
