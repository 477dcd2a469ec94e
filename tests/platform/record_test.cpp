/*
 * Writes records to JSON and reads them back, first directly, then from raw text and last through
 * a SettingsStore. The sample records nest in each other and describe themselves through fields(),
 * which both directions follow. garden() supplies a page with many values off their defaults, and
 * most tests read into it and compare the whole page afterwards. Problems are judged through
 * LogCapture: a single bad field gives a warning, and text that cannot be used at all gives an
 * error.
 */
#include "platform/save/record.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/util/log.h"
#include "support/temp_folder.h"

using namespace platform;
using testing_support::TempFolder;

namespace {

// Enums are saved as their numbers, so Dress is written as 1 and Video as 2. Reordering the names
// would change the meaning of text already saved.
enum class CharacterCloth { None, Dress, Shoes, Hat };
enum class Unlock { Free, Coins, Video };
enum class PageTheme { Pink, Blue };

struct ClothData {
    // The name that appears in log messages, as in "ClothData.clothCoin". It is not written to the
    // JSON.
    static constexpr const char* recordName = "ClothData";
    std::string clothId = "0";
    std::string clothName = "0";
    float clothValue = 1;
    int clothCoin = 100;
    CharacterCloth clothType = CharacterCloth::None;
    Unlock unlock = Unlock::Free;

    // The order here is the order of keys in the text. A member left out of this list is neither
    // saved nor read.
    static constexpr auto fields() {
        return std::tuple{
            field("clothId", &ClothData::clothId),       field("clothName", &ClothData::clothName),
            field("clothValue", &ClothData::clothValue), field("clothCoin", &ClothData::clothCoin),
            field("clothType", &ClothData::clothType),   field("unlock", &ClothData::unlock)};
    }
    // Compares every member, so a field missing from the list above would show up as a difference
    // after a round trip.
    bool operator==(const ClothData&) const = default;
};

struct PageData {
    static constexpr const char* recordName = "PageData";
    std::string pageId;
    std::string pageName;
    ClothData cover;
    std::vector<ClothData> clothDatas;
    PageTheme pageTheme = PageTheme::Pink;
    bool seen = false;
    std::vector<std::string> tags;
    std::vector<int> counts;

    static constexpr auto fields() {
        return std::tuple{
            field("pageId", &PageData::pageId),       field("pageName", &PageData::pageName),
            field("cover", &PageData::cover),         field("clothDatas", &PageData::clothDatas),
            field("pageTheme", &PageData::pageTheme), field("seen", &PageData::seen),
            field("tags", &PageData::tags),           field("counts", &PageData::counts)};
    }
    bool operator==(const PageData&) const = default;
};

struct BookData {
    static constexpr const char* recordName = "BookData";
    std::string bookId;
    std::vector<PageData> pages;

    static constexpr auto fields() {
        return std::tuple{field("bookId", &BookData::bookId), field("pages", &BookData::pages)};
    }
    bool operator==(const BookData&) const = default;
};

// The test framework finds this by its argument type and prints a page as JSON when a comparison
// fails. It must stay in the same namespace as the record.
void PrintTo(const PageData& page, std::ostream* out) {
    *out << toJson(page).dump();
}
void PrintTo(const BookData& book, std::ostream* out) {
    *out << toJson(book).dump();
}

// A page far from its defaults, so that a field that changes by mistake shows.
PageData garden() {
    PageData page;
    page.pageId = "p1";
    page.pageName = "Garden";
    page.cover.clothId = "c0";
    page.cover.clothCoin = 40;
    ClothData dress;
    dress.clothId = "d1";
    dress.clothName = "Rose dress";
    // As a double, 0.1f is slightly more than 0.1. The expected text holds a plain 0.1, so floats
    // have to be written in their short form and still read back equal.
    dress.clothValue = 0.1f;
    dress.clothType = CharacterCloth::Dress;
    dress.unlock = Unlock::Video;
    // The second entry is all defaults, to show that default values are written out and not
    // skipped.
    page.clothDatas = {dress, ClothData{}};
    page.pageTheme = PageTheme::Blue;
    page.seen = true;
    page.tags = {"a", "b"};
    page.counts = {1, 2};
    return page;
}

}  // namespace

TEST(Record, WritesKeysInTheListedOrderAndReadsBackTheSame) {
    const PageData page = garden();
    EXPECT_EQ(
        toJson(page).dump(),
        R"({"pageId":"p1","pageName":"Garden",)"
        R"("cover":{"clothId":"c0","clothName":"0","clothValue":1.0,"clothCoin":40,"clothType":0,"unlock":0},)"
        R"("clothDatas":[{"clothId":"d1","clothName":"Rose dress","clothValue":0.1,"clothCoin":100,)"
        R"("clothType":1,"unlock":2},)"
        R"({"clothId":"0","clothName":"0","clothValue":1.0,"clothCoin":100,"clothType":0,"unlock":0}],)"
        R"("pageTheme":1,"seen":true,"tags":["a","b"],"counts":[1,2]})");

    BookData book;
    book.bookId = "book-1";
    book.pages = {page, PageData{}};
    // The second page keeps its defaults apart from the id, so empty lists make the round trip
    // too.
    book.pages[1].pageId = "p2";

    LogCapture log;
    BookData read;
    fromJson(read, Json::parse(toJson(book).dump()));
    EXPECT_EQ(read, book);
    EXPECT_TRUE(log.lines().empty());
}

// Each case reads a text into garden() and names the changes it should make. Everything else must
// stay, so a field reset by accident fails the comparison as surely as one read wrongly.
TEST(Record, ReadingOverwritesOnlyWhatTheTextHoldsAndRightly) {
    struct Case {
        const char* text;
        std::function<void(PageData&)> change;  // from garden(); empty: nothing changes
        const char* warning;                    // empty: none
    };
    auto same = [](PageData&) {};
    const Case cases[] = {
        // Present, absent and unknown keys
        {R"({"pageId": "p2", "pageTheme": 0, "seen": false})",
         [](PageData& p) {
             p.pageId = "p2";
             p.pageTheme = PageTheme::Pink;
             p.seen = false;
         },
         ""},
        {R"({})", same, ""},
        {R"({"pageColour": "red", "cover": {"sparkle": 1}})", same, ""},
        // Nested records: absent or null stay; present ones are read into as they are
        {R"({"pageName": "Beach"})", [](PageData& p) { p.pageName = "Beach"; }, ""},
        {R"({"cover": null})", same, ""},
        {R"({"cover": {"clothCoin": 5}})", [](PageData& p) { p.cover.clothCoin = 5; }, ""},
        // Lists are replaced whole; their records start from defaults
        {R"({"clothDatas": [{"clothName": "Hat"}], "tags": []})",
         [](PageData& p) {
             // The dress and the second entry are both gone. The new entry gets its name from the
             // text and the rest from the defaults, so its coin is 100 and nothing is carried over
             // from the old list.
             p.clothDatas = {ClothData{}};
             p.clothDatas[0].clothName = "Hat";
             p.tags.clear();
         },
         ""},
        // Null strings, and numbers of the other kind that still fit
        {R"({"pageName": null})", [](PageData& p) { p.pageName.clear(); }, ""},
        {R"({"cover": {"clothCoin": 3.0, "clothValue": 2}, "counts": [4.0]})",
         [](PageData& p) {
             // 3.0 has no fraction and fits an int, so it is accepted, whereas 2.5 is refused
             // further down.
             p.cover.clothCoin = 3;
             p.cover.clothValue = 2;
             p.counts = {4};
         },
         ""},
        // Wrong types leave the field and say what was found
        {R"({"pageId": 5})", same, "test.json: PageData.pageId: expected a string, found the number 5"},
        {R"({"cover": {"clothCoin": "lots", "clothId": "c9"}})", [](PageData& p) { p.cover.clothId = "c9"; },
         R"(test.json: PageData.cover: ClothData.clothCoin: expected an integer, found a string "lots")"},
        {R"({"cover": {"clothCoin": 2.5}})", same,
         "ClothData.clothCoin: expected an integer, found the number 2.5"},
        {R"({"cover": {"clothCoin": 3000000000}})", same,
         "ClothData.clothCoin: expected an integer from -2147483648 to 2147483647"},
        {R"({"pageTheme": "Blue"})", same, "PageData.pageTheme: expected an integer"},
        {R"({"seen": 1})", same, "PageData.seen: expected true or false, found the number 1"},
        {R"({"cover": [1]})", same, "PageData.cover: expected an object, found an array"},
        // A list's entry that does not read whole is dropped, the others kept
        {R"({"tags": ["x", 3], "pageId": "p9"})",
         [](PageData& p) {
             p.pageId = "p9";
             // The number at index 1 is dropped and "x" stays. The pageId that follows in the text
             // is still read, so a bad entry does not stop the rest.
             p.tags = {"x"};
         },
         "PageData.tags: [1]: expected a string, found the number 3; this entry is left out, the others kept"},
        {R"({"clothDatas": [{"clothId": "h", "clothCoin": "x"}, {"clothId": "k"}]})",
         [](PageData& p) {
             // One wrong field drops the whole entry, though its clothId "h" was fine. A single
             // nested record differs: in the cover case above, "c9" is kept beside the bad coin.
             p.clothDatas = {ClothData{}};
             p.clothDatas[0].clothId = "k";
         },
         "test.json: PageData.clothDatas[0]: ClothData.clothCoin: expected an integer"},
        {R"([1])", same, "test.json: PageData: expected an object, found an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PageData page = garden();
        PageData expected = garden();
        c.change(expected);
        LogCapture log;
        fromJson(page, Json::parse(c.text), "test.json");
        EXPECT_EQ(page, expected);
        if (*c.warning) {
            // The message after an assertion is built only when it fails. A missing warning can
            // leave the log empty, hence the check before the first line is read.
            EXPECT_TRUE(log.contains(c.warning, LogLevel::Warning))
                << (log.lines().empty() ? "" : log.lines()[0].text);
        } else {
            EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
        }
    }
}

// Unlike the cases above, nothing at all may be taken over here, even where a good pageId comes
// before the trouble. The function returns false and logs an error that names the file.
TEST(Record, TextThatDoesNotReadLeavesTheRecordExactlyAsItWas) {
    // Among these are text cut short, valid JSON that is no object, bytes that are not UTF-8,
    // nesting 100000 levels deep, which must not exhaust the stack, and a number too large for a
    // double.
    const std::string texts[] = {
        "", R"({"pageId": "p2",)", "nul", "42", "\xff", "{\"pageId\": \"\xc3\"}", std::string(100000, '['),
        R"({"pageId": "p2", "cost": 1e400})"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        PageData page = garden();
        LogCapture log;
        EXPECT_FALSE(overwriteFromText(page, text, "Save/page.json"));
        EXPECT_EQ(page, garden());
        EXPECT_TRUE(log.contains("Save/page.json: PageData not read", LogLevel::Error));
    }
    LogCapture log;
    PageData page = garden();
    EXPECT_FALSE(overwriteFromText(page, R"({"pageId": "p2",})", "Save/page.json"));
    // Column 17 is the closing brace, reached right after the comma in column 16. Columns are
    // counted from 1.
    EXPECT_TRUE(log.contains("line 1, column 17", LogLevel::Error)) << log.lines()[0].text;
}

// Follows one key through its life: missing, torn, torn again, replaced by other unusable text,
// and at last saved properly. The page passed in must come through each failed load unchanged.
TEST(RecordStore, SavedTextThatDoesNotReadIsKeptAsideUnderItsOwnKey) {
    TempFolder tmp;
    SettingsStore store(tmp / "settings.json");
    PageData page = garden();
    {
        LogCapture log;
        // False means only that nothing was loaded. The log is what separates a missing record
        // from a broken one.
        EXPECT_FALSE(loadRecord(store, "Page", page));
        EXPECT_TRUE(log.lines().empty()) << "a missing record is no problem";
    }

    const std::string torn = R"({"pageId": "p2", "pageN)";
    store.setString("Page", torn);
    {
        LogCapture log;
        EXPECT_FALSE(loadRecord(store, "Page", page));
        EXPECT_TRUE(log.contains("'Page': PageData not read", LogLevel::Error));
        EXPECT_TRUE(log.contains("line 1, column", LogLevel::Error));
    }
    EXPECT_EQ(page, garden());
    EXPECT_EQ(store.getString("Page"), torn) << "the key itself is left alone";
    // The copy means that a later save over the key does not lose the text a player may still
    // need.
    EXPECT_EQ(store.getString("Page.unreadable"), torn);

    // The same text again is already kept; a different one gets a key of its own.
    EXPECT_FALSE(loadRecord(store, "Page", page));
    // Without the comparison with what is already kept, each start of the game would add another
    // copy of the same text.
    EXPECT_FALSE(store.hasKey("Page.unreadable-2"));
    // Valid JSON, but a list cannot be a page, so it is set aside like torn text, under the next
    // free number.
    store.setString("Page", "[]");
    EXPECT_FALSE(loadRecord(store, "Page", page));
    EXPECT_EQ(store.getString("Page.unreadable"), torn);
    EXPECT_EQ(store.getString("Page.unreadable-2"), "[]");

    page.pageName = "Beach";
    saveRecord(store, "Page", page);
    EXPECT_EQ(store.getString("Page").find('\n'), std::string::npos) << "one line";
    // A second store on the same file, opened while the first still exists, so saveRecord must
    // have reached the disk by now.
    SettingsStore reopened(tmp / "settings.json");
    // Starts from defaults and not from garden(), so whatever matches the saved page must have
    // come from the file.
    PageData loaded;
    EXPECT_TRUE(loadRecord(reopened, "Page", loaded));
    EXPECT_EQ(loaded, page);
}
