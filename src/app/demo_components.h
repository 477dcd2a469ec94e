// The behaviour of the engine demo scene: a label that types itself out, a button that bounces and
// counts its taps, a star that spins.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/events.h"
#include "platform/scene/widgets.h"

namespace app {

class DemoTypewriter : public platform::ComponentOf<DemoTypewriter> {
public:
    std::string text;
    float duration = 1.5f;
    float delay = 0.3f;
    void OnStart() override;
    const char* typeName() const override { return "DemoTypewriter"; }
};

class DemoButton : public platform::ComponentOf<DemoButton>,
                   public platform::PressHandler,
                   public platform::ClickHandler {
public:
    platform::Handle<platform::Text> counter;  // shows the taps
    int taps = 0;
    void OnPointerPress(const platform::PointerEvent&) override;
    void OnPointerClick(const platform::PointerEvent&) override;
    const char* typeName() const override { return "DemoButton"; }
};

class DemoSpin : public platform::ComponentOf<DemoSpin> {
public:
    float secondsPerTurn = 4;
    void OnStart() override;
    const char* typeName() const override { return "DemoSpin"; }
};

void registerDemoComponents();

}  // namespace app
