// What the interface asks of the game above it, through ports (see platform/util/port.h): the level
// flow that the display moves on, and the advertising services. Unbound, there is no level to move
// and no advertising: an interstitial's continuation runs at once, a rewarded request is dropped.
#pragma once

#include <functional>
#include <string>

#include "core/enums.h"
#include "core/records.h"
#include "platform/util/port.h"
#include "platform/time/routine.h"

namespace ui {

// The running game as the display sees it; the game controller offers it.
class PlayFlow {
public:
    // The record of the level that runs; nullptr when none does.
    virtual const core::LevelInfo* runningLevel() const = 0;
    virtual void LoadLevel(int _id) = 0;
    // The running level goes on to its next step (the make-up step or the story stage); a step
    // that plays out over time comes back as a routine for the caller to run.
    virtual platform::Routine nextStage() = 0;
    // The display opened over a level: the hand's first-time hints start again.
    virtual void displayOpened() = 0;
    // The next-stage button was pressed: whatever the hand carries goes back now, not after the ad.
    virtual void letGoOfCarriedItem() = 0;

    static inline platform::Port<PlayFlow> port;

protected:
    ~PlayFlow() = default;
};

// The advertising services; the service facade offers them.
class AdRequests {
public:
    virtual void ShowInterstitialAtPosition(core::InterstitialPosition showAtPosition,
                                            std::function<void()> onInterstitialClose) = 0;
    virtual void ShowRewardedAd(std::function<void()> callback, const std::string& source) = 0;
    virtual void ShowBanner() = 0;
    // The diary showed the level won: the services hear of it.
    virtual void SendEventCompleteLevel(int lv) = 0;

    static inline platform::Port<AdRequests> port;

protected:
    ~AdRequests() = default;
};

// The analytics wrapper as the interface sees it: the events it sends, and whether this device is
// one of the developers' test devices. Unbound, no event goes and no device is a test device.
class ServiceReports {
public:
    virtual void LogEvent_ClickSetting() = 0;
    virtual bool IsTestDevice(const std::string& deviceId) = 0;

    static inline platform::Port<ServiceReports> port;

protected:
    ~ServiceReports() = default;
};

// Through the services when they are there; see above for when they are not.
void showInterstitialAtPosition(core::InterstitialPosition position, std::function<void()> onClose);
void showRewardedAd(std::function<void()> callback, const std::string& source);
void showBanner();
void sendEventCompleteLevel(int lv);
void logClickSetting();
// The device's own id cut as the test-device list keeps them: its first 13 characters, in lower
// case (a shorter id as it is).
std::string testDeviceKey(const std::string& deviceId);
bool isTestDevice(const std::string& deviceId);

}  // namespace ui
