#include "ui/version_label.h"

#include "platform/device/device_services.h"
#include "platform/scene/widgets.h"

namespace ui {

void VersionLabel::OnStart() {
    auto* label = object().getComponent<platform::Text>();
    if (!label) return;
    const auto& device = platform::DeviceServices::current();
    // The first 13 characters of the id tell devices apart in a report without spelling it out.
    label->text = "v " + device.appVersion() + "-" + device.deviceId().substr(0, 13);
}

}  // namespace ui
