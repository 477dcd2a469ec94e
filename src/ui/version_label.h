// Shows "v <app version>-<device tag>" in the label on its object, for bug reports.
#pragma once

#include "platform/scene/component.h"

namespace ui {

class VersionLabel : public platform::ComponentOf<VersionLabel> {
public:
    void OnStart() override;
    const char* typeName() const override { return "VersionLabel"; }
};

}  // namespace ui
