/*
 * Turns the ad configuration text into an AdKeys whose fields each hold either a value of the
 * right shape or nothing. readAdKeys walks one table that ties a JSON name to its target member
 * and its shape test, and maskedKey shortens a key for display.
 */
#include "services/ad_keys.h"

#include "platform/util/json.h"

namespace services {

namespace {
bool sdkKeyShape(const std::string& s) {
    // Shape only: a value that passes may still be refused by the service.
    if (s.size() != 86) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}
bool unitShape(const std::string& s) {
    if (s.size() != 16) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
bool attributionKeyShape(const std::string& s) {
    if (s.size() != 22) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}
}  // namespace

AdKeys readAdKeys(std::string_view text, std::string& problems) {
    AdKeys keys;
    std::string error;
    const std::optional<platform::Json> json = platform::parseJson(text, error);
    if (!json || !json->is_object()) {
        // Assigns where the loop below appends, because no field has been looked at yet and all of
        // them come back empty.
        problems = json ? "the ad keys are not a JSON object" : "the ad keys do not read: " + error;
        return keys;
    }
    struct Field {
        const char* name;
        std::string AdKeys::*target;
        bool (*shape)(const std::string&);
    };
    const Field fields[] = {{"sdk_key", &AdKeys::sdkKey, sdkKeyShape},
                            {"app_open_unit", &AdKeys::appOpenUnit, unitShape},
                            {"banner_unit", &AdKeys::bannerUnit, unitShape},
                            {"interstitial_unit", &AdKeys::interstitialUnit, unitShape},
                            {"rewarded_unit", &AdKeys::rewardedUnit, unitShape},
                            {"attribution_key", &AdKeys::attributionKey, attributionKeyShape}};
    for (const Field& f : fields) {
        auto it = json->find(f.name);
        // Order matters here: the entry is read only once found, and taken as text only once known
        // to be a string.
        if (it == json->end() || !it->is_string() || !f.shape(it->get<std::string>())) {
            problems += std::string(problems.empty() ? "" : "; ") + f.name + " is missing or malformed";
            continue;
        }
        keys.*f.target = it->get<std::string>();
    }
    return keys;
}

std::string maskedKey(std::string_view key) {
    // Eleven characters give the ellipsis alone; twelve show four and keep eight hidden.
    if (key.size() < 12) return "…";
    return "…" + std::string(key.substr(key.size() - 4));
}

}  // namespace services
