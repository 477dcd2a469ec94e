// An ad's life as the ad controller reports it. Both services' wrappers hear the same events under
// the same names; each sends them its own way (Wrapper::sendAdEvent: the event's name and, for
// those that carry one, its one text value under `key`).
#pragma once

#include <string>

#include "platform/services/ad_mediation.h"

namespace services {

// Gives a wrapper class a fixed set of static reporting methods, each turning one step of an ad's
// life into a single call of Wrapper::sendAdEvent. That function must be callable without an
// object, both with a name alone and with a name, a key and a text. Nothing is stored here, so
// order and pairing of events are up to the caller. The ad controller passes the addresses of the
// methods without parameters as template arguments, so these must stay static and parameterless.
template <class Wrapper>
struct AdLifeReports {
    static void LogEvent_ads_open_request() { Wrapper::sendAdEvent("ads_open_request"); }
    static void LogEvent_ads_open_request_complete() { Wrapper::sendAdEvent("ads_open_request_complete"); }
    static void LogEvent_ads_open_failed(const std::string& errorInfo) {
        Wrapper::sendAdEvent("ads_open_failed", "error_info", errorInfo);
    }
    // Of the whole AdInfo only the network name is sent.
    static void LogEvent_ads_open_complete(const platform::AdInfo& info) {
        Wrapper::sendAdEvent("ads_open_complete", "network", info.network);
    }
    static void LogEvent_ads_open_show() { Wrapper::sendAdEvent("ads_open_show"); }
    static void LogEvent_ads_banner_request() { Wrapper::sendAdEvent("ads_banner_request"); }
    static void LogEvent_ads_banner_click() { Wrapper::sendAdEvent("ads_banner_click"); }
    static void LogEvent_ads_inter_request() { Wrapper::sendAdEvent("ads_inter_request"); }
    static void LogEvent_ads_inter_request_complete() { Wrapper::sendAdEvent("ads_inter_request_complete"); }
    static void LogEvent_ads_inter_failed(const std::string& errorInfo) {
        Wrapper::sendAdEvent("ads_inter_failed", "error_info", errorInfo);
    }
    static void LogEvent_ads_inter_show() { Wrapper::sendAdEvent("ads_inter_show"); }
    // The name sent differs from the method's; the controller queues this one for a click.
    static void LogEvent_ads_inter_impression() { Wrapper::sendAdEvent("ads_inter_click_impression"); }
    static void LogEvent_ads_inter_complete(const platform::AdInfo& info) {
        Wrapper::sendAdEvent("ads_inter_complete", "network", info.network);
    }
    static void LogEvent_ads_inter_show_failed() { Wrapper::sendAdEvent("ads_inter_show_failed"); }
    static void LogEvent_ads_reward_request() { Wrapper::sendAdEvent("ads_reward_request"); }
    static void LogEvent_ads_reward_request_complete() {
        Wrapper::sendAdEvent("ads_reward_request_complete");
    }
    // Takes no error text, unlike the other two load failures, so the controller can queue it
    // through its parameterless helper.
    static void LogEvent_ads_reward_failed() { Wrapper::sendAdEvent("ads_reward_failed"); }
    static void LogEvent_ads_reward_show() { Wrapper::sendAdEvent("ads_reward_show"); }
    static void LogEvent_ads_reward_complete(const platform::AdInfo& info) {
        Wrapper::sendAdEvent("ads_reward_complete", "network", info.network);
    }
};

}  // namespace services
