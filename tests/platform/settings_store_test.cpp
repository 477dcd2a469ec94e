/*
 * Checks a key-value store that keeps its settings in a JSON file and writes changes out as they
 * are made. The tests follow values from a setter through the file into a second store opened on
 * the same path, which is how they prove what is really on disk. Others put a batch, a blocked
 * folder or a bad file in between and check what is kept, logged and written later. The last one
 * kills a writing process at random moments and expects a readable store each time.
 */
#include "platform/save/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "platform/util/log.h"
#include "support/temp_folder.h"

using namespace platform;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string rather than an error.
std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Counts error lines only; each comparison adds 0 or 1.
int errorCount(const LogCapture& log) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.level == LogLevel::Error;
    return n;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name_(name) {
        const char* old = std::getenv(name);
        // Copied into a string, because a later setenv may invalidate the pointer getenv returned.
        // A variable that was not set leaves old_ empty, and the destructor then unsets it instead
        // of setting it to "".
        if (old) old_ = old;
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    void set(const std::string& value) { ::setenv(name_, value.c_str(), 1); }
    void unset() { ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Makes a folder refuse new files while it lives. A read-only folder does that, except for root,
// which may write there anyway; then the folder steps away and a plain file takes its place.
class BlockedFolder {
public:
    explicit BlockedFolder(fs::path folder) : folder_(std::move(folder)) {
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        // Read-only was enough. away_ stays empty, which tells the destructor that only the
        // permissions need undoing.
        if (!canCreateIn(folder_)) return;
        // The destructor does not touch permissions after a rename, so they are put back before
        // the folder moves away.
        fs::permissions(folder_, fs::perms::owner_all);
        away_ = folder_;
        away_ += ".away";
        fs::rename(folder_, away_);
        // With a plain file at the folder's path, creating anything below that path fails for root
        // as well.
        writeText(folder_, "not a folder");
    }
    ~BlockedFolder() {
        if (away_.empty()) {
            fs::permissions(folder_, fs::perms::owner_all);
            return;
        }
        // The plain file has to go first, as a folder cannot be renamed onto a file.
        fs::remove(folder_);
        fs::rename(away_, folder_);
    }

private:
    static bool canCreateIn(const fs::path& folder) {
        fs::path probe = folder / "probe";
        // O_EXCL makes the call succeed only if it created the probe itself, which is the very
        // thing asked.
        int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }

    fs::path folder_;
    fs::path away_;
};

}  // namespace

TEST(SettingsStore, ValuesKeepTheirTypeAcrossReopening) {
    TempFolder tmp;
    const fs::path file = tmp / "settings.json";
    {
        SettingsStore store(file);
        store.setInt("coins", -250);
        store.setFloat("volume", 0.1f);
        store.setFloat("whole", 2.0f);  // must come back a float, not the int 2
        store.setString("name", "Mía ✿");
        store.setString("empty", "");
        store.setInt("changed", 1);
        store.setString("changed", "now text");
        store.setInt("gone", 1);
        store.deleteKey("gone");

        LogCapture log;
        // NaN is refused with a warning, and the earlier value stays: the file below still has
        // 0.1.
        store.setFloat("volume", std::nanf(""));
        EXPECT_TRUE(log.contains("'volume'", LogLevel::Warning));
    }

    // The exact text matters: keys come out sorted, and a whole float keeps its ".0", which is how
    // it is told from an int on reading.
    EXPECT_EQ(readText(file), R"({
  "changed": "now text",
  "coins": -250,
  "empty": "",
  "name": "Mía ✿",
  "volume": 0.1,
  "whole": 2.0
}
)");

    SettingsStore store(file);
    EXPECT_EQ(store.keys(),
              (std::vector<std::string>{"changed", "coins", "empty", "name", "volume", "whole"}));
    EXPECT_EQ(store.getInt("coins"), -250);
    EXPECT_EQ(store.getFloat("volume"), 0.1f);
    EXPECT_EQ(store.getFloat("whole"), 2.0f);
    EXPECT_EQ(store.getString("name"), "Mía ✿");
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_EQ(store.toJson(), Json::parse(readText(file)));

    // Read as another type: the value where it is exactly that number, else the fallback.
    struct Read {
        std::string_view key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // An int read of 2.0 gives 2, but of 0.1 gives the fallback 7, since 0.1 is no int. Numbers
    // are not turned into strings, nor strings into numbers, and a stored empty string is returned
    // as it is, not replaced by the fallback.
    for (const Read& r : {Read{"changed", 7, 7.5f, "now text"}, Read{"coins", -250, -250.0f, "fallback"},
                          Read{"empty", 7, 7.5f, ""}, Read{"volume", 7, 0.1f, "fallback"},
                          Read{"whole", 2, 2.0f, "fallback"}, Read{"missing", 7, 7.5f, "fallback"}}) {
        EXPECT_EQ(store.getInt(r.key, 7), r.asInt) << r.key;
        EXPECT_EQ(store.getFloat(r.key, 7.5f), r.asFloat) << r.key;
        EXPECT_EQ(store.getString(r.key, "fallback"), r.asString) << r.key;
    }

    store.deleteAll();
    // A second store on the same file shows that deleteAll reached the disk.
    EXPECT_TRUE(SettingsStore(file).keys().empty());
}

TEST(SettingsStore, LivesInTheUserDataFolder) {
    TempFolder tmp;
    ScopedEnv data("XDG_DATA_HOME");
    ScopedEnv home("HOME");
    // HOME is moved into the temp folder too, so the lookups below cannot land in the real home of
    // whoever runs the test.
    home.set((tmp / "home").string());

    data.set(tmp.path().string());
    EXPECT_EQ(SettingsStore::defaultPath(), tmp / "dressup-stories" / "settings.json");
    {
        SettingsStore store(SettingsStore::defaultPath());  // creates the folder
        store.setInt("Sound", 1);
    }
    EXPECT_EQ(SettingsStore(tmp / "dressup-stories" / "settings.json").getInt("Sound"), 1);

    const fs::path underHome = tmp / "home" / ".local" / "share" / "dressup-stories";
    data.unset();
    // Without XDG_DATA_HOME the folder is .local/share under HOME.
    EXPECT_EQ(SettingsStore::defaultFolder(), underHome);
    data.set("relative/path");  // not a valid XDG_DATA_HOME
    EXPECT_EQ(SettingsStore::defaultFolder(), underHome);
}

TEST(SettingsStore, ABatchWritesOnceWhenTheLastOneEnds) {
    TempFolder tmp;
    const fs::path file = tmp / "settings.json";
    SettingsStore store(file);
    {
        SettingsStore::Batch outer(store);
        store.setInt("a", 1);
        {
            SettingsStore::Batch inner(store);
            store.setInt("b", 2);
        }
        // The inner batch has ended, but the outer one still holds the write back. Only when that
        // ends too does the file appear, with both values in it.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_TRUE(store.unsaved());
    }
    EXPECT_FALSE(store.unsaved());
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.getInt("a"), 1);
    EXPECT_EQ(reopened.getInt("b"), 2);
}

TEST(SettingsStore, AFailedWriteKeepsValuesAndTheNextWriteCarriesThem) {
    TempFolder tmp;
    const fs::path file = tmp / "save" / "settings.json";
    SettingsStore store(file);
    // This write succeeds and creates the save folder, which BlockedFolder needs to exist.
    store.setInt("level", 1);
    {
        BlockedFolder blocked(file.parent_path());
        LogCapture log;
        store.setInt("level", 2);
        store.setString("name", "Mia");
        // The third failed attempt in this block, after the two setters. The values stay in memory
        // and the store stays unsaved, but only the first failure is logged.
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(log.contains(file.string() + ": settings not saved", LogLevel::Error));
        EXPECT_EQ(errorCount(log), 1) << "the same failure is reported once";
        EXPECT_EQ(store.getInt("level"), 2);
        EXPECT_EQ(store.getString("name"), "Mia");
        EXPECT_TRUE(store.unsaved());
    }
    // Opened after the block, when the folder is back in place, while the first store still holds
    // level 2 in memory.
    EXPECT_EQ(SettingsStore(file).getInt("level"), 1) << "the file kept the last good state";

    // Any later write saves the whole store, so level 2 and the name reach the file along with the
    // volume.
    store.setFloat("volume", 0.5f);
    EXPECT_FALSE(store.unsaved());
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.getInt("level"), 2);
    EXPECT_EQ(reopened.getString("name"), "Mia");
    EXPECT_EQ(reopened.getFloat("volume"), 0.5f);
}

// A browser copies the save to its storage from this hook: it must follow every write that reached
// the file (each one, and a batch once), and none that did not.
TEST(SettingsStore, AfterWriteFollowsEachWriteThatReachedTheFile) {
    TempFolder tmp;
    const fs::path file = tmp / "save" / "settings.json";
    SettingsStore store(file);
    int written = 0;
    // Called during the write itself, with the store already marked as saved; code in the hook can
    // rely on the file being complete.
    store.afterWrite = [&] {
        ++written;
        EXPECT_FALSE(store.unsaved()) << "the file already holds everything";
    };
    store.setInt("level", 1);
    store.setInt("level", 1);  // no change, no write
    // Changes the value without a write of its own, so the hook stays quiet and the count is still
    // 1.
    store.setIntLater("isAction", 1);
    EXPECT_EQ(written, 1);
    {
        SettingsStore::Batch together(store);
        store.setInt("coins", 100);
        store.setInt("level", 2);
    }
    EXPECT_EQ(written, 2);
    {
        BlockedFolder blocked(file.parent_path());
        LogCapture log;
        // The value changes in memory and stays unsaved, which is what gives the flush below
        // something to write.
        store.setInt("level", 3);
        EXPECT_EQ(written, 2) << "a write that failed is not copied anywhere";
    }
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(written, 3);
}

TEST(SettingsStore, AnUnreadableFileIsMovedAsideAndNothingIsLost) {
    struct Case {
        const char* text;
        std::vector<std::string> keptKeys;
    };
    const Case cases[] = {
        {R"({"coins": 5, "na)", {}},                                 // torn
        {R"([1, 2])", {}},                                           // not a store
        {R"({"coins": 5, "flags": [1], "big": 1e300})", {"coins"}},  // foreign values beside good ones
        {R"({"cr_Coin": 1e400, "coins": 5})", {}},                   // beyond a double: not JSON we read
    };
    // In each case the original text must survive under a new name, and the store goes on with
    // what it could use. From the third file only coins is kept, as a list and a number beyond a
    // float's range are not values of the store. In the fourth the whole file fails to parse, so
    // even its good coins entry is not kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempFolder tmp;
        const fs::path file = tmp / "settings.json";
        writeText(file, c.text);

        LogCapture log;
        SettingsStore store(file);
        EXPECT_TRUE(log.contains(file.string() + ":", LogLevel::Error));
        // The file is moved aside unchanged, so nothing of its content is lost.
        EXPECT_EQ(readText(tmp / "settings.json.unreadable-1"), c.text);
        EXPECT_EQ(store.keys(), c.keptKeys);
        EXPECT_EQ(SettingsStore(file).keys(), c.keptKeys) << "what was kept is on disk";
    }

    // A second bad file finds its own place beside the first.
    TempFolder tmp;
    const fs::path file = tmp / "settings.json";
    writeText(file, "first");
    { SettingsStore store(file); }
    // The first store is closed by now, so the second bad text is met by a fresh one. It must take
    // number 2 and leave the first file alone.
    writeText(file, "second");
    SettingsStore store(file);
    EXPECT_EQ(readText(tmp / "settings.json.unreadable-1"), "first");
    EXPECT_EQ(readText(tmp / "settings.json.unreadable-2"), "second");
}

// Only regular files are read and written: what is planted in their place is set aside or
// removed, never followed, and never hangs the start.
TEST(SettingsStore, OnlyRegularFilesAreReadAndNothingIsWrittenThroughALink) {
    using Plant = std::function<void(const TempFolder&)>;
    // Each plant would harm a plain open in its own way: a fifo with no writer blocks the reader,
    // /dev/zero never ends, and the link leads to a valid store whose coins must not be taken
    // over.
    const std::pair<const char*, Plant> plants[] = {
        {"fifo", [](const TempFolder& t) { ASSERT_EQ(::mkfifo((t / "settings.json").c_str(), 0600), 0); }},
        {"link to /dev/zero", [](const TempFolder& t) { fs::create_symlink("/dev/zero", t / "settings.json"); }},
        {"link to a store",
         [](const TempFolder& t) {
             writeText(t / "elsewhere.json", R"({"coins": 9})");
             fs::create_symlink(t / "elsewhere.json", t / "settings.json");
         }},
    };
    for (const auto& [name, plant] : plants) {
        SCOPED_TRACE(name);
        TempFolder tmp;
        const fs::path file = tmp / "settings.json";
        const fs::path victim = tmp / "victim.txt";
        writeText(victim, "keep me");
        plant(tmp);
        LogCapture log;
        SettingsStore store(file);
        EXPECT_TRUE(store.keys().empty());
        EXPECT_TRUE(log.contains(file.string(), LogLevel::Error));
        const fs::path aside = tmp / "settings.json.unreadable-1";
        // is_symlink looks at the link itself, so this shows that the link was moved, not copied
        // from its target.
        EXPECT_TRUE(fs::is_symlink(aside) || fs::is_fifo(aside)) << "moved aside as it was";

        // Now a link stands at the temporary name used for writing. A write that followed it would
        // overwrite the victim's text.
        fs::create_symlink(victim, tmp / "settings.json.tmp");
        store.setInt("coins", 3);
        EXPECT_EQ(readText(victim), "keep me");
        EXPECT_EQ(SettingsStore(file).getInt("coins"), 3);
        // exists follows links and the victim is still there, so a link left at this name would be
        // found.
        EXPECT_FALSE(fs::exists(tmp / "settings.json.tmp"));
    }
}

namespace {

// The child's side of the durability test: one key that never changes, then two writes a step,
// as fast as it can, until the parent kills it.
[[noreturn]] void writeUntilKilled(const fs::path& file, int readyFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that died
    SettingsStore store(file);
    store.setString("name", "Mia");
    store.setInt("counter", 0);
    store.setString("mirror", "0");
    // Sent only after the first three writes, so whenever the kill comes, the name and both
    // counters are already on disk.
    char ready = 'r';
    if (::write(readyFd, &ready, 1) != 1) ::_exit(2);
    for (int i = 1; i < 10'000'000; ++i) {
        // The order matters to the parent's check: counter is written before mirror, so on disk
        // mirror is equal to it or one step behind.
        store.setInt("counter", i);
        store.setString("mirror", std::to_string(i));
    }
    ::_exit(0);
}

}  // namespace

TEST(SettingsStoreDurability, AKillInTheMiddleOfWritingLeavesAStoreThatReads) {
    TempFolder tmp;
    // A new seed for each run varies the moments of the kill; it is put in the trace so that a
    // failure tells which delays were used.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 20'000);

    for (int round = 0; round < 8; ++round) {
        // Each round gets a folder of its own, so nothing left by an earlier kill can affect it.
        const fs::path file = tmp / ("round-" + std::to_string(round)) / "settings.json";
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never returns from this call, so it cannot run on into the rest of the test.
        if (child == 0) writeUntilKilled(file, ready[1]);
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own write end, so if the child dies early, read returns 0 here
        // instead of waiting forever.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child did not start writing";
        ::close(ready[0]);

        // Up to 20 ms, so that the kill falls at different points of a write.
        const int delay = delayMicros(random);
        ::usleep(useconds_t(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        // Besides collecting the child, this makes sure that it has stopped writing before the
        // file is opened below.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";

        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) + ", killed after " +
                     std::to_string(delay) + " us");
        LogCapture log;
        SettingsStore store(file);
        EXPECT_EQ(errorCount(log), 0) << "the file did not read";
        EXPECT_EQ(store.getString("name"), "Mia");
        // -1 stands for a missing key, and no mirror the child writes would match it.
        const int counter = store.getInt("counter", -1);
        const std::string mirror = store.getString("mirror");
        // A kill between the two writes of step 57 leaves counter 57 and mirror "56"; one after
        // both leaves 57 and "57". Any other pair means that a finished write was lost or the file
        // was mixed up.
        EXPECT_TRUE(mirror == std::to_string(counter) || mirror == std::to_string(counter - 1))
            << "counter " << counter << ", mirror " << mirror;
    }
}
