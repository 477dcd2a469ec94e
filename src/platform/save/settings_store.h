// The game's saved settings: ints, floats and strings by key, kept in one JSON file in the user's
// data folder (docs/ARCHITECTURE.md, "Saved settings").
//
//   SettingsStore store(SettingsStore::defaultPath());
//   store.setInt("Sound", 1);
//   int volume = store.getInt("Volume", 5);
//
// A key holds one typed value. Reading it as another type gives the value only where it is exactly
// that number (a hand-edited 150.0 or "4" reads as the int; 4.5 does not), else the fallback, as
// for a missing key; wholeInt() tells the two apart. Booleans are stored as ints 1/0 by the caller.
//
// A save is at most kMaxSaveBytes; a larger file is set aside like any unreadable one. Reading and
// writing take time in proportion to its size.
//
// Every change is written through at once: the whole store goes to `<file>.tmp` in the same
// folder, which is synced and renamed over the file, and then the folder is synced. A crash at any
// point leaves either the old file or the new one. A write that fails (disk full, read-only
// folder) logs an error naming the file and keeps the value in memory; the next write that works
// carries it. A file that does not read as a store is moved aside to `<file>.unreadable-<n>` and
// the store starts empty.
//
// Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/util/json.h"

namespace platform {

enum class SettingType { None, Int, Float, String };

class SettingsStore {
public:
    static constexpr std::size_t kMaxSaveBytes = 16u << 20;

    // $XDG_DATA_HOME/dressup-stories, else $HOME/.local/share/dressup-stories.
    static std::filesystem::path defaultFolder();
    // defaultFolder() / "settings.json".
    static std::filesystem::path defaultPath();

    // Reads `file` if it exists; creates its folder when missing.
    explicit SettingsStore(std::filesystem::path file);
    // Tries once more to write a change that could not be written.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const std::filesystem::path& file() const { return file_; }

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view key) const;
    // The key's value where it is exactly an int: an int, a whole float in range, or text that is
    // a whole number ("4", "-2") and nothing else. Nothing for a missing key or any other value.
    std::optional<int> wholeInt(std::string_view key) const;
    SettingType typeOf(std::string_view key) const;

    // Each replaces whatever the key held, of any type, and writes through at once. A float that is
    // not finite is refused with a warning: the file could not hold it.
    void setInt(std::string_view key, int value);
    // For a value that only describes a passing moment (a drag in progress): kept in memory and
    // written with the next change that writes, or by flush(), never on its own.
    void setIntLater(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    std::vector<std::string> keys() const;  // sorted
    // Every key with its value, as the file holds them; for state dumps.
    Json toJson() const;

    // Writes now if something is not on disk yet (a failed write, a value set for later, or an open
    // Batch); true when the file holds everything.
    bool flush();
    bool unsaved() const { return unsaved_; }
    // Called after each write that reached the file (a browser then copies its files to storage).
    std::function<void()> afterWrite;
    // True while a copy started by afterWrite is still on its way to the device's storage; unset
    // where the file is the storage.
    std::function<bool()> copying;
    // The file holds everything and no copy of it is on its way.
    bool stored() const { return !unsaved_ && !(copying && copying()); }

    // Defers writing while it lives, for code that sets many keys at once and for changes that must
    // hold together (a purchase: the unlock and the coins): the last batch to end writes everything
    // as one durable write, so a crash keeps all of it or none. Batches nest. The store must
    // outlive it.
    class Batch {
    public:
        explicit Batch(SettingsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store_;
    };

private:
    using Value = std::variant<int, float, std::string>;

    void load();
    void setAside(std::string_view reason, bool keepingValues);
    // False when the key already held `value`.
    bool put(std::string_view key, Value value);
    void set(std::string_view key, Value value);
    void changed();
    bool write();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    int batchDepth_ = 0;
    bool unsaved_ = false;
    // Off when an unreadable file could not be moved aside: writing would replace it.
    bool writable_ = true;
    std::string lastWriteError_;  // logged once per run of failures
};

}  // namespace platform
