/*
 * Parses PO text into tables of key and text, and answers text requests in the current language.
 * PoReader goes line by line and collects keywords into a single Entry; finish() judges that entry
 * and hands a good one to the callback in parsePo, which fills the table. Localization gets its
 * tables from a TableSource and caches them until the language changes. find() answers at once,
 * while lookup() queues requests that answerPending() serves as a batch through the engine's
 * next-frame call.
 */
#include "platform/content/localization.h"

#include <unordered_map>
#include <utility>

#include "platform/scene/engine.h"
#include "platform/util/log.h"

namespace platform {

namespace {

// Strips spaces and tabs only. A carriage return is not stripped, which is why read() removes it
// before calling this.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Reads `"..."` (the whole of `s`) into `out`. On failure returns false with a reason.
bool readQuoted(std::string_view s, std::string& out, std::string& why) {
    // Text is appended to `out` as it is read, so a failure can leave part of the string there.
    // Callers mark the entry broken in that case.
    if (s.empty() || s.front() != '"') {
        why = "expected a quoted string";
        return false;
    }
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            if (!trim(s.substr(i + 1)).empty()) {
                why = "text after the closing quote";
                return false;
            }
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape; leaving the loop reports it as
        // a missing closing quote.
        if (++i == s.size()) break;
        switch (s[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                why = std::string("unsupported escape \\") + s[i];
                return false;
        }
    }
    why = "missing closing quote";
    return false;
}

// One pass over a PO file. Entries are collected keyword by keyword and judged when the next
// entry (or a blank line, or the end) closes them.
class PoReader {
public:
    PoReader(std::string_view path, ContentErrors& errors) : path_(path), errors_(errors) {}

    template <class Table>
    void read(std::string_view text, Table& add) {
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // editors on Windows add a BOM
        int line = 0;
        while (!text.empty()) {
            const auto end = text.find('\n');
            std::string_view raw = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            if (raw.ends_with('\r')) raw.remove_suffix(1);
            readLine(++line, trim(raw), add);
        }
        // The last entry may have no blank line after it, so the end of the text has to close it
        // too.
        finish(add);
    }

    const std::string& language() const { return language_; }
    std::vector<std::pair<std::string, std::string>> header() const { return header_; }

private:
    struct Entry {
        int line = 0;  // where its first keyword is
        bool fuzzy = false;
        bool broken = false;  // a problem was reported; the entry is dropped
        bool hasContext = false, hasId = false, hasText = false;
        std::string context, id, text;
        // Points into the reader's own entry_, not into whichever Entry holds it. After finish()
        // moves an entry out, the copy's pointer must not be followed; the fresh entry_ starts
        // with null.
        std::string* last = nullptr;  // what a "..." line continues
        bool started() const { return hasContext || hasId || hasText; }
    };

    void report(int line, std::string message) {
        errors_.push_back({path_, "", "line " + std::to_string(line), std::move(message)});
    }
    // A problem inside the current entry: reported once, and the entry is left out.
    void fail(int line, std::string message) {
        if (!entry_.broken) report(line, std::move(message));
        // Only a started entry can be broken. A stray line between entries is reported without
        // spoiling the entry that follows, while further problems in a broken entry stay silent.
        entry_.broken = entry_.started();
    }

    template <class Table>
    void readLine(int line, std::string_view s, Table& add) {
        if (s.empty()) {
            finish(add);
            return;
        }
        if (s.front() == '#') {
            // Comments stand before their entry, so one that follows a started entry closes it.
            // This has to happen before readFlags, or "#, fuzzy" would mark the previous entry
            // instead of the next.
            if (entry_.started()) finish(add);
            if (s.starts_with("#,")) readFlags(s.substr(2));
            return;
        }
        if (s.front() == '"') {
            std::string part, why;
            if (!entry_.last)
                fail(line, "a string line with no keyword before it");
            else if (!readQuoted(s, part, why))
                fail(line, why);
            else
                *entry_.last += part;
            return;
        }
        // A quote also ends the keyword, so msgid"Play" is read like msgid "Play".
        const auto split = s.find_first_of(" \t\"");
        const std::string_view keyword = s.substr(0, split);
        const std::string_view rest = split == std::string_view::npos ? "" : trim(s.substr(split));
        std::string* target = nullptr;
        if (keyword == "msgctxt") {
            if (entry_.started()) finish(add);
            entry_.line = line;
            entry_.hasContext = true;
            target = &entry_.context;
        } else if (keyword == "msgid") {
            // A msgid after a msgctxt belongs to the same entry; after another msgid or a msgstr
            // it begins a new one. Entries therefore need no blank line between them.
            if (entry_.hasId || entry_.hasText) finish(add);
            if (!entry_.started()) entry_.line = line;
            entry_.hasId = true;
            target = &entry_.id;
        } else if (keyword == "msgstr") {
            if (!entry_.hasId) return fail(line, "msgstr without a msgid before it");
            if (entry_.hasText) return fail(line, "a second msgstr in one entry");
            entry_.hasText = true;
            target = &entry_.text;
        } else if (keyword == "msgid_plural" || keyword.starts_with("msgstr[")) {
            if (!entry_.started()) entry_.line = line;
            // Counting "msgstr[0]" as text makes the entry started, so fail() can mark it broken
            // and later plural lines add no more reports. Clearing `last` keeps the string lines
            // that follow out of the msgid.
            entry_.hasText = entry_.hasText || keyword != "msgid_plural";
            entry_.last = nullptr;
            fail(line, std::string(keyword) + ": plural forms are not supported");
            return;
        } else {
            fail(line, "unexpected text '" + std::string(s.substr(0, 24)) + "'");
            return;
        }
        entry_.last = target;
        std::string why;
        if (!readQuoted(rest, *target, why)) fail(line, std::string(keyword) + ": " + why);
    }

    void readFlags(std::string_view flags) {
        while (!flags.empty()) {
            const auto comma = flags.find(',');
            if (trim(flags.substr(0, comma)) == "fuzzy") entry_.fuzzy = true;
            flags.remove_prefix(comma == std::string_view::npos ? flags.size() : comma + 1);
        }
    }

    template <class Table>
    void finish(Table& add) {
        // entry_ is reset before any judgement, so each early return below leaves the reader ready
        // for the next entry. A fuzzy flag with no entry started, such as one followed by a blank
        // line, is dropped here as well.
        Entry e = std::exchange(entry_, Entry{});
        if (!e.started() || e.broken) return;
        if (!e.hasId) return report(e.line, "entry has no msgid");
        if (!e.hasText) return report(e.line, "entry has no msgstr");
        if (!e.hasContext) {
            // Without a context, an empty msgid marks the file's header; any other msgid has no
            // key to be stored under.
            if (!e.id.empty()) return report(e.line, "entry has no msgctxt (the key the game looks up)");
            if (headerSeen_) return report(e.line, "a second header entry");
            headerSeen_ = true;
            readHeader(e.text);
            return;
        }
        if (e.context.empty()) return report(e.line, "empty msgctxt");
        // Claims the key for the first entry that uses it; later ones are reported and dropped.
        // The text falls back to the msgid when it is fuzzy or empty: key "menu.play" with msgid
        // "Play" and msgstr "" is stored as "Play".
        auto [it, fresh] = firstLine_.try_emplace(e.context, e.line);
        if (!fresh)
            return report(e.line, "duplicate key '" + e.context + "' (first at line " +
                                      std::to_string(it->second) + ")");
        // A fuzzy translation is a guess the translator has not confirmed yet.
        add(std::move(e.context), e.fuzzy || e.text.empty() ? std::move(e.id) : std::move(e.text));
    }

    void readHeader(std::string_view header) {
        while (!header.empty()) {
            const auto end = header.find('\n');
            const std::string_view field = header.substr(0, end);
            header.remove_prefix(end == std::string_view::npos ? header.size() : end + 1);
            // Only the first colon splits, so "X-Note: a: b" gives the value "a: b". Lines without
            // a colon are skipped, and a repeated Language field leaves the last value in
            // language_.
            const auto colon = field.find(':');
            if (colon == std::string_view::npos) continue;
            const std::string_view name = trim(field.substr(0, colon)), value = trim(field.substr(colon + 1));
            if (name == "Language") language_ = value;
            header_.emplace_back(name, value);
        }
    }

    std::string path_;
    ContentErrors& errors_;
    Entry entry_;
    bool headerSeen_ = false;
    std::string language_;
    std::vector<std::pair<std::string, std::string>> header_;
    std::unordered_map<std::string, int> firstLine_;
};

}  // namespace

std::shared_ptr<LocalizationTable> LocalizationTable::parsePo(std::string_view text, std::string resourcePath,
                                                              ContentErrors& errors) {
    // The table is returned even when there were errors, holding the entries that passed; the
    // caller has to look at `errors` to tell.
    auto table = std::make_shared<LocalizationTable>();
    PoReader reader(resourcePath, errors);
    auto add = [&](std::string key, std::string value) {
        // The key is copied here before the next line moves it away. The reader lets each key
        // through once, so keys_ lists the keys of texts_ without repeats, in file order.
        table->keys_.push_back(key);
        table->texts_.emplace(std::move(key), std::move(value));
    };
    reader.read(text, add);
    table->language_ = reader.language();
    table->header_ = reader.header();
    table->setResourcePath(std::move(resourcePath));
    return table;
}

const std::string* LocalizationTable::headerField(std::string_view name) const {
    for (const auto& [field, value] : header_)
        if (field == name) return &value;
    return nullptr;
}

const std::string* LocalizationTable::find(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

Localization::Localization(Engine& engine, TableSource source)
    : engine_(engine), source_(std::move(source)) {
    setCurrent(this);
}

Localization::~Localization() {
    leaveSlot();
}

std::string Localization::resourcePath(std::string_view language, std::string_view table) {
    return "Localization/" + std::string(language) + "/" + std::string(table);
}

void Localization::setLanguage(std::string language) {
    // Setting the same language keeps the cached tables. A real change drops them, and each is
    // fetched again on its next use.
    if (language == language_) return;
    language_ = std::move(language);
    tables_.clear();
}

AssetRef<LocalizationTable> Localization::table(const std::string& table) const {
    auto it = tables_.find(table);
    if (it == tables_.end()) {
        // A null result is cached too, so a missing table is asked for once per language rather
        // than on every lookup.
        AssetRef<LocalizationTable> found = source_ ? source_(resourcePath(language_, table)) : nullptr;
        it = tables_.emplace(table, std::move(found)).first;
    }
    return it->second;
}

// Returns an empty string and logs a warning when the table or the key is missing, so a caller
// cannot tell that from a text that is really empty.
std::string Localization::find(const std::string& table, std::string_view key) const {
    const auto t = this->table(table);
    if (!t) {
        logWarning("Localization: no table '" + resourcePath(language_, table) + "' for key '" +
                   std::string(key) + "'");
        return {};
    }
    if (const std::string* text = t->find(key)) return *text;
    logWarning("Localization: table '" + resourcePath(language_, table) + "' has no key '" +
               std::string(key) + "'");
    return {};
}

void Localization::lookup(std::string table, std::string key, std::function<void(const std::string&)> done) {
    // Only the table name and key are stored, so a language change before the answer decides which
    // language is used.
    pending_.push_back({std::move(table), std::move(key), std::move(done)});
    if (pending_.size() > 1) return;  // the next-frame call is already asked for
    // The service may be destroyed before this call runs; the weak pointer lets the callback
    // notice without touching `this`.
    engine_.callNextFrame([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) answerPending();
    });
}

void Localization::answerPending() {
    // Lookups made by the answers themselves wait for the frame after.
    const std::vector<Pending> batch = std::exchange(pending_, {});
    // Both the batch and this pointer are locals because an answer may destroy the service. After
    // each answer `alive` is checked before a member is used again, and the remaining requests go
    // unanswered if it has expired.
    const std::weak_ptr<bool> alive = alive_;
    for (const Pending& p : batch) {
        const std::string text = find(p.table, p.key);
        if (p.done) p.done(text);
        if (alive.expired()) return;  // an answer shut the service down
    }
}

}  // namespace platform
