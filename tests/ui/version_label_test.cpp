/*
 * Checks that VersionLabel fills the Text beside it with the version and a shortened device id.
 */
#include "ui/version_label.h"

#include <gtest/gtest.h>

#include "platform/device/device_services.h"
#include "platform/scene/widgets.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

using VersionLabelTest = testing_support::EngineTest;

TEST_F(VersionLabelTest, ShowsTheVersionAndThirteenCharactersOfTheDeviceId) {
    HeadlessServices services("1.4.2");  // its id: "headless-device"
    DeviceServices::setCurrent(&services);
    Object& o = engine.createObject("Version");
    auto& label = o.addComponent<Text>();
    o.addComponent<ui::VersionLabel>();
    run.runFrames(1);
    EXPECT_EQ(label.text, "v 1.4.2-headless-devi");
    // The current services are a global pointer to a local object, so it is cleared before that
    // object goes away.
    DeviceServices::setCurrent(nullptr);
}

}  // namespace
