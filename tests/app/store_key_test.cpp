// The store's signing key as the game opens it: a key file that cannot be read is never replaced
// while receipts signed with it may be there, so nothing a player bought stops checking.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/local_services.h"
#include "platform/util/log.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Gives the file's bytes unchanged, newline included, and follows a link to its target. A file
// that cannot be opened reads as an empty string.
std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each row plants a key file, with or without receipts beside it, then checks both what storeKey
// returns and what it leaves on disk. An unusable key yields an empty string when receipts exist;
// without them it is set aside and a new key takes its place.
TEST(StoreKey, AKeyThatCannotBeReadIsKeptAsideAndNeverReplacedOverReceipts) {
    const std::string good(64, 'a');
    struct Case {
        const char* name;
        std::function<void(const fs::path& key, const fs::path& folder)> plant;
        bool receipts;
        const char* gives;  // "kept", "none" (nothing is sold) or "new"
    };
    const Case cases[] = {
        {"a good key", [&](const fs::path& k, const fs::path&) { std::ofstream(k) << good << "\n"; }, true, "kept"},
        {"no key yet", [](const fs::path&, const fs::path&) {}, false, "new"},
        {"a link, receipts beside it",
         [&](const fs::path& k, const fs::path& f) {
             // The file behind the link holds a well-formed key, so the refusal comes from the
             // link itself and not from its content.
             std::ofstream(f / "real.key") << good << "\n";
             fs::create_symlink(f / "real.key", k);
         },
         true, "none"},
        {"too long, receipts beside it", [](const fs::path& k, const fs::path&) { std::ofstream(k) << std::string(5000, 'b'); },
         true, "none"},
        {"too short, receipts beside it", [](const fs::path& k, const fs::path&) { std::ofstream(k) << "abc\n"; }, true,
         "none"},
        {"too long, no receipts", [](const fs::path& k, const fs::path&) { std::ofstream(k) << std::string(5000, 'b'); },
         false, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        const fs::path key = folder / "store.key", receipts = folder / "receipts.json";
        c.plant(key, folder.path());
        if (c.receipts) std::ofstream(receipts) << "[]\n";
        // symlink_status looks at the entry without following it, so a link counts as planted too.
        const bool planted = fs::exists(fs::symlink_status(key));
        const std::string before = planted ? textOf(key) : "";
        platform::LogCapture log;
        const std::string got = app::storeKey(key, receipts);
        if (std::string(c.gives) == "kept") {
            EXPECT_EQ(got, good);
        } else if (std::string(c.gives) == "none") {
            EXPECT_EQ(got, "");
            EXPECT_EQ(textOf(key), before) << "left as it was";
            EXPECT_TRUE(log.contains("nothing is sold", platform::LogLevel::Error));
        } else {
            EXPECT_EQ(got.size(), 64u);
            // The new key is also saved, as its 64 characters and a newline.
            EXPECT_EQ(textOf(key), got + "\n");
            if (planted) {
                // The folder is fresh for each row, so the first number is free and the old bytes
                // must turn up under it.
                EXPECT_EQ(textOf(folder / "store.key.unreadable-1"), before);
            }
        }
    }
}

}  // namespace
