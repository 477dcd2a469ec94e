// The larger-text switch of the settings popup (saved under "large_text"): while it is on, every
// label of the scenes is drawn kLargerTextFactor times its authored size, as far as its rectangle holds
// the text (each label grows only as far as its lines still fit), and back when it goes off.
#pragma once

#include <string>
#include <unordered_map>

#include "core/singleton.h"
#include "platform/scene/widgets.h"
#include "platform/util/handle.h"
#include "ui/localized_text.h"

namespace ui {

class TextSize : public platform::ComponentOf<TextSize, core::Singleton<TextSize>> {
public:
    // Labels change their text as play goes on (typed lines, counts); they are fitted again.
    static constexpr float kCheckSeconds = 0.5f;

    static bool larger();
    // Saves the switch; the scene's labels follow at once.
    static void larger(bool on);

    // The size `text` is drawn at for a label authored at `base` in a `box` (local units).
    static float fitted(const std::string& text, float base, platform::Vec2 box, bool larger);

    void apply();
    void OnStart() override;
    void OnTick() override;
    const char* typeName() const override { return "TextSize"; }

private:
    struct Kept {
        platform::Handle<platform::Text> label;  // a label gone and another at its address: not it
        float base = 0;     // as authored
        float applied = 0;  // what this set last
    };
    std::unordered_map<const platform::Text*, Kept> kept_;
    float sinceCheck_ = 0;
    bool appliedLarger_ = false;
};

}  // namespace ui
