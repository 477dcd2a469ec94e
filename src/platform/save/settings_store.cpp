#include "platform/save/settings_store.h"
#include "platform/util/json.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/util/atomic_file.h"
#include "platform/util/log.h"

namespace platform {

namespace {

constexpr const char* kFolderName = "dressup-stories";

bool fitsInt(const Json& v) {
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    }
    return false;
}

bool fitsFloat(const Json& v) {
    return v.is_number_float() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= FLT_MAX;
}

}  // namespace

std::filesystem::path SettingsStore::defaultFolder() {
    // A relative XDG_DATA_HOME is to be ignored, as the XDG base directory rules say.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::filesystem::path(data) / kFolderName;
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / kFolderName;
    return kFolderName;
}

std::filesystem::path SettingsStore::defaultPath() {
    return defaultFolder() / "settings.json";
}

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) logError(folder.string() + ": cannot create the settings folder: " + ec.message());
    }
    load();
}

SettingsStore::~SettingsStore() {
    if (unsaved_) write();
}

void SettingsStore::load() {
    std::string text;
    const int err = readStoredFile(file_, text);
    if (err == ENOENT) return;
    if (err != 0) {
        setAside(storedFileProblem(err), false);
        return;
    }
    std::string parseError;
    std::optional<Json> json = parseJson(text, parseError);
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
        const Json& v = it.value();
        if (v.is_string()) {
            values_.emplace(it.key(), v.get<std::string>());
        } else if (fitsInt(v)) {
            values_.emplace(it.key(), int(v.get<std::int64_t>()));
        } else if (fitsFloat(v)) {
            values_.emplace(it.key(), float(v.get<double>()));
        } else {
            foreign += (foreign.empty() ? "'" : ", '") + it.key() + "'";
        }
    }
    if (foreign.empty()) return;
    // Keep what reads, and the whole original beside it so the odd values are not lost.
    setAside("has values that are not ints, floats or strings at " + foreign, true);
    if (!values_.empty()) changed();
}

void SettingsStore::setAside(std::string_view reason, bool keepingValues) {
    std::string message = file_.string() + ": " + std::string(reason);
    std::error_code ec;
    std::filesystem::path aside;
    for (int n = 1; !ec; ++n) {
        aside = file_;
        aside += ".unreadable-" + std::to_string(n);
        // Never over an earlier one: each may hold something a player lost.
        if (std::filesystem::exists(aside, ec) || ec) continue;
        std::filesystem::rename(file_, aside, ec);
        break;
    }
    if (ec) {
        // Saving would replace the only copy; keep settings in memory for this run.
        writable_ = false;
        logError(message + "; cannot move it aside (" + ec.message() +
                 "), so settings are not saved this run");
        return;
    }
    logError(message + "; moved aside to " + aside.string() +
             (keepingValues ? ", keeping the other values" : ", starting empty"));
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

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

void SettingsStore::set(std::string_view key, Value value) {
    // Unchanged still writes what an earlier failed write or a later value left unsaved.
    if (put(key, std::move(value)) || unsaved_) changed();
}

void SettingsStore::setIntLater(std::string_view key, int value) {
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
    Json out = Json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            out[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            out[key] = jsonFloat(*f);
        } else {
            out[key] = std::get<std::string>(value);
        }
    }
    return out;
}

bool SettingsStore::flush() {
    return !unsaved_ || write();
}

void SettingsStore::changed() {
    unsaved_ = true;
    if (batchDepth_ == 0) write();
}

bool SettingsStore::write() {
    if (!writable_) return false;
    // Text that is not UTF-8 is written with replacement characters rather than failing the save.
    std::string text = toJson().dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    std::string error;
    if (!writeFileAtomically(file_, text, error)) {
        // A game that keeps changing settings on a full disk should not fill the log too.
        if (error != lastWriteError_) {
            logError(file_.string() + ": settings not saved, kept in memory: " + error);
            lastWriteError_ = error;
        }
        return false;
    }
    if (!lastWriteError_.empty()) {
        logInfo(file_.string() + ": settings saved again");
        lastWriteError_.clear();
    }
    unsaved_ = false;
    if (afterWrite) afterWrite();
    return true;
}

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) {
    ++store_.batchDepth_;
}

SettingsStore::Batch::~Batch() {
    if (--store_.batchDepth_ == 0 && store_.unsaved_) store_.write();
}

}  // namespace platform
