// A short line over the game that says what just happened ("Photo saved in ..."), gone after a few
// seconds; a newer line takes the place of one still showing.
#pragma once

#include <string>

#include "core/singleton.h"
#include "platform/scene/widgets.h"
#include "platform/util/handle.h"

namespace ui {

class Toast : public platform::ComponentOf<Toast, core::Singleton<Toast>> {
public:
    static constexpr float kSeconds = 3;

    platform::Handle<platform::Object> container;
    platform::Handle<platform::Text> label;

    // Shows `text` on the scene's toast; the log has it when the scene has none.
    static void Show(const std::string& text);
    // The line showing now; empty when none is.
    std::string showing() const;

    void OnActivate() override;
    const char* typeName() const override { return "Toast"; }

private:
    int shown_ = 0;
};

}  // namespace ui
