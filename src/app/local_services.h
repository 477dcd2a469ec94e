// The outside services as the desktop has them: local stand-ins for analytics, ads, remote
// configuration, push messaging and the store, made from the command line and the data folder,
// and made current for the run. Going, it hands every service back to the defaults.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics.h"
#include "platform/services/attribution.h"
#include "platform/services/purchases.h"
#include "platform/services/push_messaging.h"
#include "platform/services/remote_config.h"

namespace app {

// The store's listing of what the game sells.
platform::StoreProduct noAdsProduct();

class LocalServices {
public:
    // `dataFolder`: beside the save; `windowed`: the player answers the store's dialog.
    LocalServices(const Options& options, const std::filesystem::path& dataFolder, bool windowed);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    platform::LocalAdMediation* ads() { return ads_.get(); }
    platform::LocalPurchases& store() { return *store_; }
    platform::LocalRemoteConfig& remoteConfig() { return *remote_; }
    platform::LocalPushMessaging& messaging() { return *messaging_; }

private:
    std::unique_ptr<platform::JsonLinesAnalytics> analytics_;
    std::unique_ptr<platform::JsonLinesAttribution> attribution_;
    std::unique_ptr<platform::LocalAdMediation> ads_;
    std::unique_ptr<platform::LocalRemoteConfig> remote_;
    std::unique_ptr<platform::LocalPushMessaging> messaging_;
    std::unique_ptr<platform::LocalPurchases> store_;
};

// A settings file of the local ad service (--ad-settings): a JSON object of the same keys as --ad.
// What does not read is said and leaves the default.
void readAdSettings(const std::string& file, platform::LocalAdSettings& settings);

// The store's signing key, a setting kept in `file` (made from random bits, readable by this user
// only, when there is none). Never logged. A key file that cannot be read (a link, not a file, too
// long, too short) is moved aside and replaced only while `receipts` holds nothing it signed;
// else it is left alone and the key is empty: the store sells nothing this run.
std::string storeKey(const std::filesystem::path& file, const std::filesystem::path& receipts);

}  // namespace app
