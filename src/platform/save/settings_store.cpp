/*
 * Keeps the settings in a sorted map and mirrors that map to one JSON file. Construction loads the
 * file, sorting each value into int, float or string. A file that does not read is moved aside, as
 * is one with odd values, whose good values stay. Setters go through put(), which tells whether
 * anything changed, then changed(), which marks the store unsaved and writes unless a Batch is
 * open. A failed write leaves unsaved_ on, so a later set(), flush(), batch end or the destructor
 * tries again.
 */
#include "platform/save/settings_store.h"
#include "platform/util/json.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <charconv>

#include "platform/util/atomic_file.h"
#include "platform/util/log.h"

#ifdef __EMSCRIPTEN__
#include "platform/compat/float_chars.h"  // its library has no floating-point from_chars
namespace chars = platform::compat;
#else
namespace chars = std;
#endif

namespace platform {

namespace {

constexpr const char* kFolderName = "dressup-stories";

// True when the number can be held as an int. Unsigned is tested first because is_number_integer()
// is true for unsigned values too, and a huge one would wrap when read as int64. So 3000000000 is
// refused here by comparison with 2147483647.
bool fitsInt(const Json& v) {
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    }
    return false;
}

// Takes only numbers the parser stored as floating point. An integer too big for an int is
// therefore not rounded into a float; load() lists it among the odd values instead.
bool fitsFloat(const Json& v) {
    return v.is_number_float() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= FLT_MAX;
}

std::optional<int> exactInt(double d) {
    // NaN never equals itself, so the negated comparison refuses it, and infinity falls to the
    // range check. Both checks must come before the cast, since converting an out-of-range double
    // to int is undefined.
    if (!(d == std::trunc(d)) || d < double(std::numeric_limits<int>::min()) ||
        d > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(d);
}

std::optional<int> exactInt(std::string_view text) {
    int v = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, v);
    // The whole text must be consumed: for "4.5" parsing stops at the point, so `at` is not the
    // end and nothing is returned. from_chars skips no spaces and takes no plus sign, so " 4" and
    // "+4" are refused too.
    if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
    return v;
}

std::optional<float> exactFloat(std::string_view text) {
    double d = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = chars::from_chars(text.data(), end, d);
    // from_chars accepts "inf" and "nan", hence the finite check. Parsing as a double first lets a
    // value beyond the float range be caught before it is narrowed.
    if (ec != std::errc() || at != end || text.empty() || !std::isfinite(d) || std::fabs(d) > FLT_MAX)
        return std::nullopt;
    return float(d);
}

// One "key": value line of the file, appended to `out`.
void appendEntry(std::string& out, const std::string& key, const Json& value) {
    out += "  ";
    // Dumping the key as a JSON string adds the quotes and escapes whatever is inside it.
    out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
    out += ": ";
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::filesystem::path SettingsStore::defaultFolder() {
    // A relative XDG_DATA_HOME is to be ignored, as the XDG base directory rules say.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::filesystem::path(data) / kFolderName;
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / kFolderName;
    // With neither variable usable the folder is relative, so it depends on the working directory.
    return kFolderName;
}

std::filesystem::path SettingsStore::defaultPath() {
    return defaultFolder() / "settings.json";
}

// A bare file name has no parent path, so there is no folder to create. Failing to create one is
// only logged, and the store still holds values in memory.
SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) logError(folder.string() + ": cannot create the settings folder: " + ec.message());
    }
    load();
}

// Also writes values left by setIntLater(). This write can call afterWrite, so whatever that
// callback uses must outlive the store.
SettingsStore::~SettingsStore() {
    if (unsaved_) write();
}

void SettingsStore::load() {
    std::string text;
    const int err = readStoredFile(file_, text, kMaxSaveBytes);
    // No file yet is the normal first run: nothing is logged and the store stays empty and
    // writable.
    if (err == ENOENT) return;
    if (err != 0) {
        setAside(storedFileProblem(err), false);
        return;
    }
    std::string parseError;
    // Read unordered: an ordered object looks up every key it adds in a list, which made a save
    // of many keys take quadratic time. The store keeps its keys sorted anyway.
    std::optional<nlohmann::json> json = parseJsonUnordered(text, parseError);
    if (!json) {
        setAside("is not readable JSON (" + parseError + ")", false);
        return;
    }
    if (!json->is_object()) {
        setAside(std::string("holds ") + json->type_name() + ", not an object of settings", false);
        return;
    }

    std::string foreign;  // keys whose values no setter could have written
    for (auto it = json->begin(); it != json->end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_string()) {
            values_.emplace(it.key(), v.get<std::string>());
        } else if (fitsInt(v)) {
            values_.emplace(it.key(), int(v.get<std::int64_t>()));
        } else if (fitsFloat(v)) {
            values_.emplace(it.key(), float(v.get<double>()));
        } else {
            // Reached by true, null, arrays, objects and numbers out of range. Two such keys build
            // up as 'a', 'b' for the log line.
            foreign += (foreign.empty() ? "'" : ", '") + it.key() + "'";
        }
    }
    if (foreign.empty()) return;
    // Keep what reads, and the whole original beside it so the odd values are not lost.
    setAside("has values that are not ints, floats or strings at " + foreign, true);
    // The original has just been moved away, so the values kept are written back at once. If the
    // move failed, writable_ is off and write() does nothing. This runs inside the constructor,
    // before afterWrite can be set, so no callback sees this write.
    if (!values_.empty()) changed();
}

// `keepingValues` only picks the wording of the log; the caller decides what stays in values_.
void SettingsStore::setAside(std::string_view reason, bool keepingValues) {
    std::string message = file_.string() + ": " + std::string(reason);
    std::string error;
    const std::optional<std::filesystem::path> aside = moveAside(file_, error);
    if (!aside) {
        // Saving would replace the only copy; keep settings in memory for this run.
        writable_ = false;
        logError(message + "; " + error + ", so settings are not saved this run");
        return;
    }
    logError(message + "; moved aside to " + aside->string() +
             (keepingValues ? ", keeping the other values" : ", starting empty"));
}

std::optional<int> SettingsStore::wholeInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    // A float converts to double without loss, so 3.0 gives 3 while 4.5 gives nothing.
    if (const float* f = std::get_if<float>(&it->second)) return exactInt(double(*f));
    return exactInt(std::get<std::string>(it->second));
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    return wholeInt(key).value_or(fallback);
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    // An int a float holds exactly (every int of 24 bits or fewer).
    if (const int* i = std::get_if<int>(&it->second))
        return int(float(*i)) == *i && std::abs(*i) <= (1 << 24) ? float(*i) : fallback;
    return exactFloat(std::get<std::string>(it->second)).value_or(fallback);
}

// A stored number is not turned into text: the caller gets the fallback, as for a missing key.
std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(fallback);
}

bool SettingsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

SettingType SettingsStore::typeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return SettingType::None;
    // The cases follow the order of the alternatives in Value, so reordering that variant means
    // changing them too.
    switch (it->second.index()) {
        case 0:
            return SettingType::Int;
        case 1:
            return SettingType::Float;
        default:
            return SettingType::String;
    }
}

void SettingsStore::setInt(std::string_view key, int value) {
    set(key, value);
}

void SettingsStore::setFloat(std::string_view key, float value) {
    // Refused before put(), so the key keeps what it held. A stored NaN would also differ from
    // itself and count as a change on every set.
    if (!std::isfinite(value)) {
        logWarning(file_.string() + ": '" + std::string(key) + "': " + std::to_string(value) +
                   " is not a finite number; not stored");
        return;
    }
    set(key, value);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

// Values of different types compare unequal, so storing the int 1 over the float 1.0 replaces it
// and counts as a change.
bool SettingsStore::put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return false;
    }
    return true;
}

// put() stands on the left of the || so that it runs every time; with the sides swapped, a new
// value would be skipped whenever unsaved_ was already on.
void SettingsStore::set(std::string_view key, Value value) {
    // Unchanged still writes what an earlier failed write or a later value left unsaved.
    if (put(key, std::move(value)) || unsaved_) changed();
}

void SettingsStore::setIntLater(std::string_view key, int value) {
    // Marks the store without calling changed(), which would write. An unchanged value leaves the
    // flag alone.
    if (put(key, value)) unsaved_ = true;
}

void SettingsStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    changed();
}

void SettingsStore::deleteAll() {
    values_.clear();
    changed();
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

Json SettingsStore::toJson() const {
    // Appended in the map's sorted order: the keys are unique, so no lookup per key.
    Json out = Json::object();
    auto& entries = out.get_ref<Json::object_t&>();
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            entries.emplace_back(key, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            // write() uses jsonFloat too, so a dump shows floats as the file does.
            entries.emplace_back(key, jsonFloat(*f));
        } else {
            entries.emplace_back(key, std::get<std::string>(value));
        }
    }
    return out;
}

// Calls write() directly and so ignores an open Batch. Flushing halfway through one puts its first
// changes on disk without the rest, which gives up its all-or-none promise.
bool SettingsStore::flush() {
    return !unsaved_ || write();
}

void SettingsStore::changed() {
    // Set before writing, so a write that fails or is deferred leaves the change marked.
    unsaved_ = true;
    if (batchDepth_ == 0) write();
}

bool SettingsStore::write() {
    // Silent because setAside() has already logged why. unsaved_ stays on, so flush() keeps
    // returning false.
    if (!writable_) return false;
    // Written a key at a time, in time linear in the store's size; text that is not UTF-8 is
    // written with replacement characters rather than failing the save.
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : values_) {
        // The separator goes before each entry, so the last has no trailing comma. An empty store
        // comes out as {} on one line.
        text += first ? "\n" : ",\n";
        first = false;
        if (const int* i = std::get_if<int>(&value)) appendEntry(text, key, *i);
        else if (const float* f = std::get_if<float>(&value)) appendEntry(text, key, jsonFloat(*f));
        else appendEntry(text, key, std::get<std::string>(value));
    }
    text += first ? "}\n" : "\n}\n";
    std::string error;
    if (!writeFileAtomically(file_, text, error)) {
        // A game that keeps changing settings on a full disk should not fill the log too.
        if (error != lastWriteError_) {
            logError(file_.string() + ": settings not saved, kept in memory: " + error);
            lastWriteError_ = error;
        }
        return false;
    }
    // A remembered error means a failure was logged, so the recovery is logged once and the next
    // failure will be reported even if its text is the same.
    if (!lastWriteError_.empty()) {
        logInfo(file_.string() + ": settings saved again");
        lastWriteError_.clear();
    }
    // Cleared before the callback so that unsaved() and stored() already describe the new file
    // there. A callback that changes a setting writes again from inside this call, so it must not
    // change one on every run.
    unsaved_ = false;
    if (afterWrite) afterWrite();
    return true;
}

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) {
    ++store_.batchDepth_;
}

SettingsStore::Batch::~Batch() {
    // With two nested batches the inner one takes the depth from 2 to 1 and writes nothing; the
    // outer one reaches 0 and writes. A failure here is not returned, but the changes stay marked
    // as unsaved.
    if (--store_.batchDepth_ == 0 && store_.unsaved_) store_.write();
}

}  // namespace platform
