// The services as the boot scene holds them (game manager, facade, ad controller) over the local ad
// service, with a fresh save and both report services written down.
#pragma once

#include <memory>
#include <string>

#include "core/game_manager.h"
#include "core/module.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics.h"
#include "platform/services/attribution.h"
#include "platform/save/settings_store.h"
#include "services/bridge.h"
#include "services/firebase_manager.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"
#include "ui/cheat_controller.h"

namespace testing_support {

// Installs recording and local services behind the global service pointers, then builds one engine
// object that carries the game manager, analytics wrapper, facade and ad controller. The
// constructor sets the globals and the destructor clears them, so a test only has to call start()
// or startLoaded() before it touches the component pointers, which are null until then. Tests
// drive the components and read the outcome from the recorders held here.
class AdsTest : public EngineTest {
protected:
    AdsTest() {
        core::Module::Bind(&store, nullptr);
        platform::Analytics::setCurrent(&analytics);
        platform::Attribution::setCurrent(&attribution);
        platform::AdMediation::setCurrent(&mediation);
    }
    ~AdsTest() override {
        // The flag is static, so a test that sets it would otherwise carry it into the next one.
        ui::CheatController::shouldHideInterstitialAds = false;
        // The object goes, and a frame passes, while the globals still point at live services; the
        // pointers are cleared after that.
        if (services) engine.destroy(*services);
        run.runFrames(1);
        platform::AdMediation::setCurrent(nullptr);
        platform::Attribution::setCurrent(nullptr);
        platform::Analytics::setCurrent(nullptr);
        core::Module::Bind(nullptr, nullptr);
    }
    void start() {
        services = &engine.createObject("Services");
        // Inactive until the components are on it and levelsModel is set, so activation finds the
        // set complete.
        services->setActive(false);
        manager = &services->addComponent<core::GameManager>();
        manager->levelsModel = std::make_shared<core::LevelsModel>();
        firebase = &services->addComponent<services::FirebaseManager>();
        bridge = &services->addComponent<services::Bridge>();
        ads = &services->addComponent<services::AdsAppLovinController>();
        services->setActive(true);
    }
    // Started, and played until every unit is loaded.
    void startLoaded() {
        start();
        // A timeout returns from this method only: the test is marked failed, but the caller's
        // body goes on.
        ASSERT_TRUE(run.runUntil([this] { return loaded(platform::AdUnit::Rewarded) &&
                                                 loaded(platform::AdUnit::Interstitial); }, 300));
        run.runFrames(2);  // the reports come a frame later
    }
    bool loaded(platform::AdUnit unit) const { return mediation.isReady(unit); }
    int sent(const std::string& name) const {
        int n = 0;
        for (const platform::AnalyticsEvent& e : analytics.events) n += e.name == name;
        return n;
    }

    TempFolder folder;
    // Built from folder, which therefore has to stay declared above it.
    platform::SettingsStore store{folder / "settings.json"};
    platform::RecordingAnalytics analytics;
    platform::RecordingAttribution attribution;
    platform::LocalAdMediation mediation;
    platform::Object* services = nullptr;
    core::GameManager* manager = nullptr;
    services::FirebaseManager* firebase = nullptr;
    services::Bridge* bridge = nullptr;
    services::AdsAppLovinController* ads = nullptr;
};

}  // namespace testing_support
