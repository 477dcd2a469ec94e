// Localised text: one table per language and story ("common", "story1"), written as gettext PO
// files so translators can work in their own tools. In content/Localization/<lang>/<table>.po
// every entry is
//
//   #. comment for the translator
//   msgctxt "Story1.Title"      <- the key the game looks up
//   msgid "The Ball"            <- the English source text
//   msgstr "Le bal"             <- the translation; empty (or marked "#, fuzzy"): the English text
//
// The English tables leave every msgstr empty. Plural forms are not used by the game.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/util/content_error.h"
#include "platform/util/service_slot.h"

namespace platform {

class Engine;

class LocalizationTable : public Asset {
public:
    // Reads a PO file. Problems go into `errors` as "<resourcePath>: line N: ..."; a broken entry
    // is left out and the rest of the file still loads. Of two entries with one key, the first
    // is kept. Never returns null.
    static std::shared_ptr<LocalizationTable> parsePo(std::string_view text, std::string resourcePath,
                                                      ContentErrors& errors);

    // The text shown for `key`, or nullptr when the table has no such entry.
    const std::string* find(std::string_view key) const;
    std::size_t size() const { return keys_.size(); }
    // The header's "Language:" value ("fr"), or empty when the file does not say.
    const std::string& language() const { return language_; }
    // A field of the header ("Plural-Forms"), or null when the header has none.
    const std::string* headerField(std::string_view name) const;
    // Every key, in the order of the file (for validation tools).
    const std::vector<std::string>& keys() const { return keys_; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> texts_;
    std::vector<std::string> keys_;
    std::string language_;
    std::vector<std::pair<std::string, std::string>> header_;
};

// The game's text service. Lookups answer on a later frame, as they may have to load a table.
class Localization : public ServiceSlot<Localization> {
public:
    // Gives the table at a resource path ("Localization/fr/story1"), or null when there is none.
    using TableSource = std::function<AssetRef<LocalizationTable>(const std::string& resourcePath)>;

    // The engine must outlive the service. The language starts as "en". The newest service is
    // the current one until it goes.
    Localization(Engine& engine, TableSource source);
    ~Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // Tables of the previous language are let go; lookups not yet answered use the new language.
    void setLanguage(std::string language);
    const std::string& language() const { return language_; }

    // Calls `done` with the text at the start of a later frame, never inside this call. A missing
    // table or entry answers "" and logs a warning naming both. The service keeps no handle on
    // the caller: a component that may be destroyed before the answer must guard its own
    // callback (capture a Handle to it and check it). Answers still pending when the service
    // goes are dropped; an empty `done` is allowed.
    void lookup(std::string table, std::string key, std::function<void(const std::string&)> done);

    // The same answer at once, for tools and tests.
    std::string find(const std::string& table, std::string_view key) const;
    // The table of the current language, or null (no warning).
    AssetRef<LocalizationTable> table(const std::string& table) const;

    static std::string resourcePath(std::string_view language, std::string_view table);
    // current(): the service game code looks texts up in; null when none exists.

private:
    struct Pending {
        std::string table, key;
        std::function<void(const std::string&)> done;
    };
    void answerPending();

    Engine& engine_;
    TableSource source_;
    std::string language_ = "en";
    // Tables of the current language already asked for (null ones too), so each is fetched once
    // and stays loaded while it is in use.
    mutable std::unordered_map<std::string, AssetRef<LocalizationTable>> tables_;
    std::vector<Pending> pending_;
    // Read by the next-frame call, which may run after the service is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    using ServiceSlot<Localization>::setCurrent;
};

}  // namespace platform
