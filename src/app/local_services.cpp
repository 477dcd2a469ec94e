/*
 * Stands up the desktop's outside services for one run. The constructor makes each one, holds it
 * in a unique_ptr and passes the raw pointer to the matching setCurrent. Ads are made only when
 * the options ask for them, so ads() can be null. The ad settings are read before the ad service
 * is made, and the signing key before the store that takes it. A file that can't be read is logged
 * and the run goes on with less: default settings, no ad keys or a store without a key.
 */
#include "app/local_services.h"

#include <sys/stat.h>

#include <cerrno>
#include <random>

#include "platform/util/atomic_file.h"
#include "platform/device/device_services.h"
#include "platform/util/json.h"
#include "platform/util/log.h"
#include "services/ad_keys.h"
#include "services/ads_controller.h"
#include "services/apps_flyer_tracking.h"
#include "services/no_ads_controller.h"

namespace app {

using platform::logError;
using platform::logInfo;
using platform::logWarning;

platform::StoreProduct noAdsProduct() {
    return {services::NoAdsController::NO_ADS_PACKID, "Remove ads", "$2.99", "USD", 2.99};
}

// Tries the kept key first: trailing line ends are dropped, since the key is written with one, and
// 32 characters or more are accepted. ENOENT, no file yet, goes straight to making a key. With a
// file that is unreadable or too short, the receipts path decides: if lstat finds anything there,
// even a dangling link, the key file stays and the result is empty; otherwise the file is moved
// aside before a new one is written.
std::string storeKey(const std::filesystem::path& file, const std::filesystem::path& receipts) {
    std::string key;
    const int err = platform::readStoredFile(file, key, 4096);
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    if (err == 0 && key.size() >= 32) return key;
    if (err != ENOENT) {
        const std::string problem = "store: " + file.string() + " " +
                                    (err == 0 ? std::string("holds no key") : platform::storedFileProblem(err));
        // A new key would make every receipt signed with the old one stop checking.
        struct stat st {};
        if (::lstat(receipts.c_str(), &st) == 0) {
            logError(problem + "; it is left as it is and nothing is sold or checked this run, since "
                     + receipts.string() + " holds receipts signed with it");
            return {};
        }
        std::string error;
        const std::optional<std::filesystem::path> aside = platform::moveAside(file, error);
        if (!aside) {
            logError(problem + "; " + error + ", so nothing is sold this run");
            return {};
        }
        logWarning(problem + "; moved aside to " + aside->string() + " and a new one is made");
    }
    static const char kHex[] = "0123456789abcdef";
    std::random_device device;
    key.clear();
    // Each random value gives one hex digit, four bits, so 64 of them make a 256-bit key, well
    // over the 32 characters asked of a kept one. If the write fails, the key is still returned
    // and serves this run alone.
    for (int i = 0; i < 64; ++i) key += kHex[device() % 16];
    std::string error;
    if (!platform::writeFileAtomically(file, key + "\n", error))
        logWarning("store: the key was not kept (" + error + "); receipts will not check on the next start");
    else
        ::chmod(file.c_str(), 0600);
    return key;
}

void readAdSettings(const std::string& file, platform::LocalAdSettings& settings) {
    std::string text, error;
    if (const int err = platform::readContentFile(file, text, 64 * 1024); err != 0)
        return logWarning(file + ": no ad settings (" + platform::storedFileProblem(err) + ")");
    const std::optional<platform::Json> json = platform::parseJson(text, error);
    if (!json || !json->is_object())
        return logWarning(file + ": ad settings are a JSON object of key: value" + (json ? "" : " (" + error + ")"));
    // Each value becomes text so that file and command line share one parser: true turns into 1,
    // the number 0.5 into 0.5, and a string loses its quotes. A refused entry costs only itself;
    // those after it are still applied.
    for (const auto& [key, value] : json->items()) {
        const std::string v = value.is_string() ? value.get<std::string>()
                              : value.is_boolean() ? (value.get<bool>() ? "1" : "0")
                                                   : value.dump();
        if (std::string why = platform::applyLocalAdSetting(settings, key + "=" + v); !why.empty())
            logWarning(file + ": " + why + "; the default is kept");
    }
}

LocalServices::LocalServices(const Options& o, const std::filesystem::path& data, bool windowed) {
    // What the game reports goes to a file beside the save, as a phone would send it.
    analytics_ = std::make_unique<platform::JsonLinesAnalytics>(data / "events.jsonl");
    platform::Analytics::setCurrent(analytics_.get());
    attribution_ = std::make_unique<platform::JsonLinesAttribution>(data / "attribution.jsonl");
    platform::Attribution::setCurrent(attribution_.get());

    if (!o.adKeys.empty()) {
        std::string text, problems;
        if (const int err = platform::readContentFile(o.adKeys, text, 64 * 1024); err != 0) {
            logWarning(o.adKeys + ": no ad keys (" + platform::storedFileProblem(err) + ")");
        } else {
            services::AdsAppLovinController::keys = services::readAdKeys(text, problems);
            services::AppsFlyerTracking::devKey = services::AdsAppLovinController::keys.attributionKey;
            if (!problems.empty()) logWarning(o.adKeys + ": " + problems);
            logInfo("ads: sdk key " + services::maskedKey(services::AdsAppLovinController::keys.sdkKey));
        }
    }
    // The local ad service stands in for the real one; its ads play for a moment and close.
    if (o.ads) {
        platform::LocalAdSettings settings;
        if (!o.adSettingsFile.empty()) readAdSettings(o.adSettingsFile, settings);
        // Applied after the file, so an --ad on the command line wins over the same key there.
        // parseOptions has already checked these, hence the unused result.
        for (const std::string& s : o.adSettings) platform::applyLocalAdSetting(settings, s);
        ads_ = std::make_unique<platform::LocalAdMediation>(settings);
        platform::AdMediation::setCurrent(ads_.get());
    }

    remote_ = std::make_unique<platform::LocalRemoteConfig>(
        o.remoteConfig.empty() ? data / "remote_config.json" : std::filesystem::path(o.remoteConfig));
    platform::RemoteConfig::setCurrent(remote_.get());

    messaging_ = std::make_unique<platform::LocalPushMessaging>(data / "push_token");
    for (const std::string& text : o.pushMessages) messaging_->deliver(platform::pushMessageFromText(text), 1.0);
    platform::PushMessaging::setCurrent(messaging_.get());

    platform::LocalStoreSettings store;
    store.outcome = o.purchaseOutcome;
    // In a window the player answers the store's dialog, unless the command line said how.
    if (windowed && !o.purchaseGiven) store.answerAfterSeconds = -1;
    // The receipts path must be the same in both places: storeKey looks at it to decide whether a
    // bad key may be replaced, and it runs before the store is made.
    store_ = std::make_unique<platform::LocalPurchases>(
        std::vector<platform::StoreProduct>{noAdsProduct()}, data / "receipts.json",
        storeKey(o.storeKey.empty() ? data / "store.key" : std::filesystem::path(o.storeKey), data / "receipts.json"),
        platform::DeviceServices::current().deviceId(), store);
    platform::Purchases::setCurrent(store_.get());
}

// The body runs before the members are destroyed, so no current pointer is left on a dead service.
LocalServices::~LocalServices() {
    platform::Purchases::setCurrent(nullptr);
    platform::PushMessaging::setCurrent(nullptr);
    platform::RemoteConfig::setCurrent(nullptr);
    platform::AdMediation::setCurrent(nullptr);
    platform::Attribution::setCurrent(nullptr);
    platform::Analytics::setCurrent(nullptr);
}

}  // namespace app
