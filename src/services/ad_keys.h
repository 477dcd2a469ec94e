// The ad service's key and unit ids: build configuration, read at start, never logged in the clear.
#pragma once

#include <string>
#include <string_view>

#include "services/ads_controller.h"

namespace services {

// From a JSON object {"sdk_key", "app_open_unit", "banner_unit", "interstitial_unit",
// "rewarded_unit", "attribution_key"}: the key is 86 letters, digits and underscores, each unit id
// 16 lower-case hex digits, the attribution key 22 letters and digits. A missing or malformed value stays empty and is named in `problems` (by field, never
// by value).
AdKeys readAdKeys(std::string_view json, std::string& problems);

// "…" and the last four characters, for a log line that tells keys apart without giving them away.
std::string maskedKey(std::string_view key);

}  // namespace services
