// Fits a panel to the screen's shape once, when it is created: narrow phones get it a little
// smaller, tablet-like screens smaller still and lower; others keep it and only the height and
// position are set (intro panels keep theirs).
#pragma once

#include "platform/scene/component.h"

namespace ui {

class ScaleScreen : public platform::ComponentOf<ScaleScreen> {
public:
    float screenScale = 1;
    bool isIntro = false;

    void OnCreate() override;
    const char* typeName() const override { return "ScaleScreen"; }
};

}  // namespace ui
