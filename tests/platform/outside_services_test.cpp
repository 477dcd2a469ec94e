// The local stand-ins of the outside services, as the game leans on them: the remote
// configuration's document read as untrusted input, and the store's receipts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <functional>

#include "platform/util/log.h"
#include "platform/services/purchases.h"
#include "platform/services/push_messaging.h"
#include "platform/util/atomic_file.h"
#include "platform/services/remote_config.h"
#include "support/temp_folder.h"

namespace {

using platform::LocalRemoteConfig;

// Runs one table through readDocument. Scalars come back as text, so 2.5 is served as "2.5" and
// false as "false". An array, object or null value is left out while its neighbours stay, and a
// root that is no object, or text that does not parse, serves an empty map. Comparing whole maps
// also catches a key that should not have been served.
TEST(LocalRemoteConfig, TheServerServesTextNumbersAndYesNoAndLeavesOutAnythingElseSayingWhere) {
    struct Case {
        const char* document;
        std::map<std::string, std::string> served;
        const char* logged;  // nullptr: nothing
    };
    const Case cases[] = {
        {R"({"a": "x", "n": 2.5, "i": 3, "b": false})", {{"a", "x"}, {"n", "2.5"}, {"i", "3"}, {"b", "false"}}, nullptr},
        {R"({"a": "x", "list": [1], "obj": {"k": 1}, "none": null})", {{"a", "x"}}, "key 'list' is array"},
        {R"(["a", "b"])", {}, "not an object"},
        {R"({"a": )", {}, "remote.json"},
        {"", {}, "remote.json"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each document, so a line logged for one case can neither satisfy nor
        // spoil the next.
        platform::LogCapture log;
        EXPECT_EQ(LocalRemoteConfig::readDocument(c.document, "remote.json"), c.served) << c.document;
        if (c.logged) EXPECT_TRUE(log.contains(c.logged, platform::LogLevel::Warning)) << c.document;
        else EXPECT_TRUE(log.lines().empty()) << c.document;
    }
}

// Fetching and activating are two separate requests, each finished by a call to advance. The first
// round is a working one and uses ASSERT, because "first" must really be active before a failure
// can be shown to leave it alone.
TEST(LocalRemoteConfig, AFailedFetchLeavesTheActiveValuesAsTheyWere) {
    testing_support::TempFolder folder;
    std::ofstream(folder / "remote.json") << R"({"k": "first"})";
    LocalRemoteConfig config(folder / "remote.json");
    bool fetched = false;
    config.fetch(0, [&](bool done) { fetched = done; });
    config.advance(1);
    config.activate({});
    config.advance(0);
    ASSERT_TRUE(fetched);
    ASSERT_EQ(config.value("k"), "first");

    // The file changes as well as the flag. With the old text still in place, reading "first" at
    // the end would prove nothing, as a fetch that wrongly went through would give the same value.
    std::ofstream(folder / "remote.json") << R"({"k": "second"})";
    config.settings().fetchFails = true;
    config.fetch(0, {});
    config.advance(1);
    config.activate({});
    config.advance(0);
    EXPECT_EQ(config.lastFetchStatus(), platform::FetchStatus::Failure);
    EXPECT_EQ(config.value("k"), "first");
}

// Every store a test makes through store() uses the same receipts.json in the fixture's folder, so
// a second store stands for the next start of the game and finds what the first one wrote.
class LocalStore : public ::testing::Test {
protected:
    using Outcome = platform::LocalStoreSettings::Outcome;
    // The default key and device are the same on each call, so two plain calls give stores that
    // accept each other's receipts. Passing another key or device makes the stranger whose view of
    // the same file is to be tested. The single product on sale is "noads", and the answer comes
    // half a second after the dialog opens.
    platform::LocalPurchases store(Outcome outcome = Outcome::Bought, std::string key = "k3y-of-the-store-0123456789abcdef",
                                   std::string device = "device-1") {
        platform::LocalStoreSettings s;
        s.outcome = outcome;
        s.answerAfterSeconds = 0.5;
        return platform::LocalPurchases({{"noads", "Remove ads", "$2.99", "USD", 2.99}}, folder / "receipts.json",
                                        std::move(key), std::move(device), s);
    }
    // Opens the dialog and plays the store on until it answers.
    platform::PurchaseFailure buy(platform::LocalPurchases& s, const std::string& product = "noads") {
        s.advance(1);  // up
        platform::PurchaseFailure answer = platform::PurchaseFailure::StoreNotReady;
        // StoreNotReady is both the starting value of the answer and a result some tests expect,
        // so this flag is what tells a real refusal from a callback that never ran.
        bool answered = false;
        s.purchase(product, [&](const platform::StoreProduct&, platform::PurchaseFailure f) {
            answer = f;
            answered = true;
        });
        // Twenty steps of 0.1 give the store two seconds, well past its half-second delay. The
        // limit turns a store that never answers into a failed check below instead of an endless
        // loop.
        for (int i = 0; i < 20 && !answered; ++i) s.advance(0.1);
        EXPECT_TRUE(answered);
        return answer;
    }
    // The test framework builds a new fixture for each test, so no receipt passes from one test to
    // another.
    testing_support::TempFolder folder;
};

// The purchases that must fail run first, while the folder holds no receipt yet. The successful
// one follows, and its file is then read by three further stores: one with the same key and
// device, one with another key and one with another device.
TEST_F(LocalStore, OnlyABoughtProductLeavesAReceiptAndTheReceiptHoldsForThisDeviceAndKeyAlone) {
    {
        auto cancelled = store(Outcome::Cancelled);
        EXPECT_EQ(buy(cancelled), platform::PurchaseFailure::UserCancelled);
        auto declined = store(Outcome::Declined);
        EXPECT_EQ(buy(declined), platform::PurchaseFailure::PaymentDeclined);
        auto unknown = store();
        EXPECT_EQ(buy(unknown, "gems"), platform::PurchaseFailure::ProductUnavailable);
        // This store was opened after the cancelled and declined purchases ended and shares their
        // file, so the check covers those two as well as the unknown product.
        EXPECT_FALSE(unknown.hasReceipt("noads"));
    }
    auto bought = store();
    EXPECT_EQ(buy(bought), platform::PurchaseFailure::None);
    EXPECT_TRUE(bought.hasReceipt("noads"));
    EXPECT_TRUE(store().hasReceipt("noads")) << "the next start finds it";
    // Capturing starts after the matching store has read the file, so the refusal looked for below
    // comes from the two strangers.
    platform::LogCapture log;
    EXPECT_FALSE(store(Outcome::Bought, "another-key-0123456789abcdef0123").hasReceipt("noads"));
    EXPECT_FALSE(store(Outcome::Bought, "k3y-of-the-store-0123456789abcdef", "device-2").hasReceipt("noads"));
    EXPECT_TRUE(log.contains("refused"));
}

TEST_F(LocalStore, AnEditedReceiptIsNoReceipt) {
    auto s = store();
    ASSERT_EQ(buy(s), platform::PurchaseFailure::None);
    std::ifstream in(folder / "receipts.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The file is closed before the same path is written again further down.
    in.close();
    // Another order number under the same signature.
    const auto at = text.find("LOCAL.");
    ASSERT_NE(at, std::string::npos);
    // "LOCAL." is six characters long, so this is the first character of the order number itself.
    char& digit = text[at + 6];
    // A digit is swapped for another digit, '4' for '5' or '9' for '1', so the text keeps its
    // length and still parses. The signature is then the one thing that no longer fits.
    digit = digit == '9' ? '1' : char(digit + 1);
    // The temporary stream closes at the end of this statement, so the edited text is on disk
    // before the next store opens it.
    std::ofstream(folder / "receipts.json") << text;
    platform::LogCapture log;
    EXPECT_FALSE(store().hasReceipt("noads"));
    EXPECT_TRUE(log.contains("signature does not check"));
}

TEST_F(LocalStore, NothingCanBeBoughtBeforeTheStoreIsUpNorTwiceAtOnce) {
    auto s = store();
    // Starts as None, the opposite of what is expected, so a callback that never runs fails the
    // test. The variable for the second purchase works the same way.
    platform::PurchaseFailure early = platform::PurchaseFailure::None;
    s.purchase("noads", [&](const platform::StoreProduct&, platform::PurchaseFailure f) { early = f; });
    s.advance(0);
    EXPECT_EQ(early, platform::PurchaseFailure::StoreNotReady);
    s.advance(1);
    s.settings().answerAfterSeconds = -1;  // the player has not answered yet
    s.purchase("noads", {});
    platform::PurchaseFailure second = platform::PurchaseFailure::None;
    s.purchase("noads", [&](const platform::StoreProduct&, platform::PurchaseFailure f) { second = f; });
    s.advance(0);
    EXPECT_EQ(second, platform::PurchaseFailure::StoreNotReady);
    ASSERT_NE(s.dialog(), nullptr);
    // Answers the first purchase, which the refused second one must not have disturbed. That
    // purchase was given no callback, so the closed dialog and the receipt are the evidence that
    // it went through.
    s.answer(Outcome::Bought);
    s.advance(0);
    EXPECT_EQ(s.dialog(), nullptr);
    EXPECT_TRUE(s.hasReceipt("noads"));
}

}  // namespace

namespace {

// Binary mode keeps the bytes as they are for an exact comparison. A file that cannot be opened
// gives an empty string, which differs from all the texts compared with it.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A receipts file the store cannot read still may hold what a player paid for: it goes aside,
// whole, before the next purchase writes a fresh one.
TEST_F(LocalStore, AnUnreadableReceiptsFileIsSetAsideBeforeAnythingIsWritten) {
    // The first text breaks off in the middle, while the other two are valid JSON of the wrong
    // shape. All three must be treated alike.
    for (const char* text : {"[{\"productId\": \"noads\", ", "{\"receipts\": []}", "\"noads\""}) {
        SCOPED_TRACE(text);
        // The cases share one folder. Without emptying it, the copy set aside by the round before
        // would still be there when this round looks for the name ending in -1.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        std::ofstream(folder / "receipts.json") << text;
        auto s = store();
        // Starts after the store is made, so the message about moving the file must come from the
        // purchase.
        platform::LogCapture log;
        EXPECT_EQ(buy(s), platform::PurchaseFailure::None);
        EXPECT_EQ(fileText(folder / "receipts.json.unreadable-1"), text);
        EXPECT_TRUE(log.contains("moved aside to", platform::LogLevel::Error));
        EXPECT_TRUE(store().hasReceipt("noads")) << "the new receipt stands alone";
    }
}

// Receipt times no clock gives are refused, never converted (1e300 past a long long is undefined).
TEST_F(LocalStore, AReceiptWhoseTimeIsNoTimeIsRefused) {
    // One value for each way to be wrong: too large for a long long, negative, not a whole number,
    // and 1e17, which would fit a long long but is still refused.
    for (double time : {1e300, -1.0, 0.5, 1e17}) {
        SCOPED_TRACE(time);
        platform::Receipt r{"noads", "LOCAL.1", "device-1", time, ""};
        // Signed with the right key after the time is set, so the signature holds and the time is
        // the only ground for refusal.
        r.signature = platform::receiptSignature(r, "k3y-of-the-store-0123456789abcdef");
        EXPECT_EQ(platform::receiptProblem(r, "noads", "device-1", "k3y-of-the-store-0123456789abcdef"),
                  "its time is not one the store writes");
    }
}

TEST_F(LocalStore, WithoutAKeyNothingIsSold) {
    auto s = store(Outcome::Bought, "");
    EXPECT_EQ(buy(s), platform::PurchaseFailure::StoreNotReady);
    EXPECT_FALSE(std::filesystem::exists(folder / "receipts.json"));
}

// The game's other stored and served files are read through the save's reader: a FIFO in their
// place does not block the start, and a link to /dev/zero does not fill memory.
TEST(StoredFiles, AFifoOrALinkToDevZeroIsRefusedWithoutWaitingOrReading) {
    testing_support::TempFolder folder;
    struct Planted {
        const char* name;
        std::function<void(const std::filesystem::path&)> plant;
    };
    // Each lambda returns void, which ASSERT_EQ requires of the function it stands in.
    const Planted planted[] = {
        {"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.name);
        const std::filesystem::path token = folder / (std::string(p.name) + "_push_token");
        const std::filesystem::path config = folder / (std::string(p.name) + "_remote_config.json");
        p.plant(token);
        p.plant(config);
        platform::LogCapture log;
        platform::LocalPushMessaging messaging(token);
        // A token file that is refused counts as no token, so messaging still starts and makes one
        // of its own.
        EXPECT_TRUE(messaging.token().starts_with("local:")) << "a new token is made";
        LocalRemoteConfig remote(config);
        bool fetched = false;
        // Whether the fetch succeeded is ignored here. What matters is that it ends within the
        // fifty steps below and does not hang on the planted file.
        remote.fetch(0, [&](bool) { fetched = true; });
        for (int i = 0; i < 50 && !fetched; ++i) remote.advance(0.1);
        EXPECT_TRUE(fetched);
        EXPECT_TRUE(log.contains("not a regular file", platform::LogLevel::Warning));
    }
    // Asks the shared reader directly, on the same planted files, for the error code behind the
    // warnings above.
    for (const char* name : {"fifo", "zero"}) {
        std::string text;
        EXPECT_EQ(platform::readContentFile(folder / (std::string(name) + "_remote_config.json"), text), EINVAL);
    }
}

}  // namespace
