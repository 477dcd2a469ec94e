/*
 * Drives a level's book through page turns, swipes, captions and placement, and checks which pages
 * and texts end up shown. The fixture builds the level, its book with two caption texts and its
 * pages by hand; a test then acts on the LevelController or BookController and lets simulated time
 * run before it looks, since a turn is spread over time. The fixture tests share the engine of the
 * base class, so open() comes first, and a test that opens several levels destroys one before the
 * next. The caption and placement tables call free functions and need no engine.
 */
#include "flow/book_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/module.h"
#include "dressing/character_controller.h"
#include "flow/level_controller.h"
#include "platform/scene/events.h"
#include "support/play_fixture.h"

using flow::BookController;
using flow::LevelController;
using flow::PageController;

namespace {

// A level whose book already holds `count` pages, pages 0 and 1 open.
class BookTest : public testing_support::MiniPlayTest {
protected:
    // Has to run before shown() and turn(), which use level unchecked and find it null until then.
    // A second call builds another level and points level and book at it, so the caller destroys
    // the earlier one first.
    void open(int count) {
        platform::Object& root = engine.createObject("Level");
        level = &root.addComponent<LevelController>();
        controller->currentLevel = level;
        platform::Object& bookObject = engine.createObject("Book", &root);
        book = &bookObject.addComponent<BookController>();
        book->txtThemeLeft = &engine.createObject("Left", &bookObject).addComponent<platform::Text>();
        book->txtThemeRight = &engine.createObject("Right", &bookObject).addComponent<platform::Text>();
        level->bookParent = &bookObject;
        for (int i = 0; i < count; ++i) {
            platform::Object& page = engine.createObject("Page_" + std::to_string(i), &bookObject);
            // Themes repeat every ten pages, so page 3 carries theme 3 and a page 12 would carry
            // theme 2.
            page.addComponent<PageController>().pageData.pageTheme = core::ClothTheme(i % 10);
            page.setActive(i < 2);
            level->pages.push_back(&page);
        }
    }
    // Indices of the pages shown.
    std::vector<int> shown() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < level->pages.size(); ++i)
            if (level->pages[i]->activeSelf()) out.push_back(int(i));
        return out;
    }
    // The 0.8 seconds outlast a whole turn: the test that samples a turn finds both new pages
    // shown after 0.75.
    void turn(bool next) {
        level->ChangePage(next);
        run.runSeconds(0.8);
    }
    LevelController* level = nullptr;
    BookController* book = nullptr;
};

TEST_F(BookTest, TurnsWalkThePairsAndWrapAroundWithEvenAndOddPageCounts) {
    struct Case {
        int pages;
        std::vector<bool> turns;  // true: the next pair
        std::vector<std::vector<int>> after;
    };
    // With five pages the last one has no partner. Forward from {2, 3} wraps straight to {0, 1},
    // while back from {0, 1} lands on {3, 4}, the pair counted from the end.
    const Case cases[] = {
        {6, {true, true, true}, {{2, 3}, {4, 5}, {0, 1}}},
        {6, {false}, {{4, 5}}},
        {5, {true, true}, {{2, 3}, {0, 1}}},
        {5, {false}, {{3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages");
        open(c.pages);
        for (std::size_t t = 0; t < c.turns.size(); ++t) {
            turn(c.turns[t]);
            EXPECT_EQ(shown(), c.after[t]) << "after turn " << t + 1;
        }
        engine.destroy(level->object());
        run.runFrames(1);
    }
}

TEST_F(BookTest, ATurnShowsTheRightPageFirstAndThenTheLeftWithItsCaption) {
    open(6);
    level->ChangePage(true);
    // The samples fall 0.1, 0.35 and 0.75 seconds into the turn: the old pair is gone, then the
    // right page stands alone, then both are there.
    run.runSeconds(0.1);
    EXPECT_EQ(shown(), std::vector<int>{});
    run.runSeconds(0.25);
    EXPECT_EQ(shown(), std::vector<int>{3});
    EXPECT_EQ(book->txtThemeRight->text, "Party");  // page 3's theme
    run.runSeconds(0.4);
    EXPECT_EQ(shown(), (std::vector<int>{2, 3}));
    EXPECT_EQ(book->txtThemeLeft->text, "Uniform");
    // Shown on the left, a page sits mirrored across the spine.
    EXPECT_LT(level->pages[2]->anchoredPosition().x, 0.0f + 1e-3f);
}

TEST_F(BookTest, OverlappingTurnsEndOnTheLastPairChosen) {
    open(6);
    level->ChangePage(true);
    run.runSeconds(0.1);
    // The second turn starts while the first is still running and no page is shown. The index goes
    // from 0 to 2 to 4, and the first turn must not bring pages 2 and 3 back later.
    level->ChangePage(true);
    run.runSeconds(1.0);
    EXPECT_EQ(shown(), (std::vector<int>{4, 5}));
    EXPECT_EQ(level->currentPageIndex, 4);
}

TEST_F(BookTest, OnlyAHorizontalMoveOfMoreThanHalfAPixelTurnsAndNeverOneFromAnItem) {
    open(6);
    platform::Object& background = engine.createObject("Background");
    platform::Object& item = engine.createObject("Item");
    item.setLayer(LevelController::kClothItemLayer);
    // The release lies at 500 - dx, so a positive dx is a move to the left and asks for the next
    // pair, a negative one for the previous pair. The time run afterwards lets a turn finish
    // before the next swipe.
    auto swipe = [&](platform::Object& on, float dx) {
        platform::PointerEvent press{{500, 300}, {500, 300}, {}, &on, &on};
        level->OnPointerPress(press);
        platform::PointerEvent release{{500 - dx, 300}, {500, 300}, {}, &on, &on};
        level->OnPointerRelease(release);
        run.runSeconds(0.8);
    };
    swipe(background, 0.4f);
    EXPECT_EQ(level->currentPageIndex, 0);
    // Far more than enough distance, so only the item's layer can be what keeps the page from
    // turning.
    swipe(item, 300);
    EXPECT_EQ(level->currentPageIndex, 0);
    swipe(background, 0.6f);
    EXPECT_EQ(level->currentPageIndex, 2);
    swipe(background, -0.6f);
    EXPECT_EQ(level->currentPageIndex, 0);
}

TEST(BookCaptions, EachThemeHasItsCaptionAndOthersNone) {
    EXPECT_STREQ(flow::themeCaption(core::ClothTheme::SchoolUniform), "Uniform");
    EXPECT_STREQ(flow::themeCaption(core::ClothTheme::Stylized), "Stylized");
    EXPECT_STREQ(flow::themeCaption(core::ClothTheme::Pijama), "Pijama");
    // An unknown theme gives a null pointer, not an empty string, so a caller has to check before
    // using it as text.
    EXPECT_EQ(flow::themeCaption(core::ClothTheme(42)), nullptr);
}

TEST_F(BookTest, ACaptionChangesOnlyOnItsOwnSideAndNotForAnUnknownTheme) {
    open(2);
    book->txtThemeLeft->text = "Casual";
    PageController& stylized = *level->pages[1]->getComponent<PageController>();
    stylized.pageData.pageTheme = core::ClothTheme::Stylized;
    level->ChangeTextThemeBookRight(stylized, *book);
    EXPECT_EQ(book->txtThemeRight->text, "Stylized");
    EXPECT_EQ(book->txtThemeLeft->text, "Casual");
    stylized.pageData.pageTheme = core::ClothTheme(42);
    level->ChangeTextThemeBookLeft(stylized, *book);
    EXPECT_EQ(book->txtThemeLeft->text, "Casual");
}

TEST(BookPlacement, APartnerPickBookSitsByTheScreensAspectRatio) {
    struct Case {
        float aspect;
        float y;
        float scale;  // 0: the authored scale
    };
    // The offset does not simply rise or fall with the aspect, so the samples pin single bands.
    // 0.76 still gives -520 and 0.77 gives -500, which puts an edge between them.
    for (const Case& c :
         {Case{0.43f, -520, 0}, Case{0.46f, -560, 0}, Case{0.5625f, -500, 0.95f}, Case{0.62f, -470, 0.9f},
          Case{0.75f, -520, 0}, Case{0.76f, -520, 0}, Case{0.77f, -500, 0}}) {
        const flow::BookPlacement p = flow::localBookPlacement(c.aspect);
        EXPECT_EQ(p.localPosition.y, c.y) << c.aspect;
        EXPECT_EQ(p.scale, c.scale) << c.aspect;
    }
}

TEST_F(BookTest, OnlyAWideScreenMovesTheBookAndShrinksTheCharacter) {
    for (float width : {1440.0f, 1536.0f}) {  // aspect 0.75, then 0.8
        engine.setScreenSize({width, 1920});
        open(2);
        platform::Object& character = engine.createObject("Character", &level->object());
        level->characterController = &character.addComponent<dressing::CharacterController>();
        book->object().setLocalPosition({0, -300, 0});
        book->CallStart();
        // 1440 / 1920 = 0.75 leaves everything as it was. 1536 / 1920 = 0.8 already counts as
        // wide: the book goes from -300 to -250 at scale 0.8, and the character to 0.5.
        const bool wide = width / 1920 >= 0.8f;
        EXPECT_EQ(book->object().localPosition().y, wide ? -250 : -300) << width;
        EXPECT_EQ(book->object().localScale().x, wide ? 0.8f : 1.0f) << width;
        EXPECT_EQ(character.localScale().x, wide ? 0.5f : 1.0f) << width;
        // The book and the character are children of the level and go with it, so the second width
        // starts from new objects at scale 1.
        engine.destroy(level->object());
        run.runFrames(1);
    }
}

}  // namespace
