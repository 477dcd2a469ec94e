#include "ui/text_size.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/module.h"
#include "platform/scene/engine.h"

namespace ui {

namespace {

constexpr const char* kKey = "large_text";
// A rough measure of the game's font: a letter is about this much of the size wide on average, a
// line this much of it high. Enough to keep a grown label inside its rectangle.
constexpr float kLetterWidth = 0.55f;
constexpr float kLineHeight = 1.2f;

// The lines `text` wraps to at `size` in `width`, counted by words as the renderer wraps them.
int linesAt(const std::string& text, float size, float width) {
    const float letters = std::max(1.0f, width / (kLetterWidth * size));
    int lines = 1;
    float used = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            ++lines, used = 0, ++i;
            continue;
        }
        std::size_t end = text.find_first_of(" \n", i);
        if (end == std::string::npos) end = text.size();
        const float word = float(end - i) + (used > 0 ? 1 : 0);
        if (used > 0 && used + word > letters) {
            ++lines;
            used = float(end - i);
        } else {
            used += word;
        }
        i = end < text.size() && text[end] == ' ' ? end + 1 : end;
    }
    return lines;
}

}  // namespace

bool TextSize::larger() {
    return core::Module::GetBool(kKey, false);
}

void TextSize::larger(bool on) {
    core::Module::SetBool(kKey, on);
    if (TextSize* sizes = Instance.get()) sizes->apply();
}

float TextSize::fitted(const std::string& text, float base, platform::Vec2 box, bool grow) {
    if (!grow || base <= 0) return base;
    float size = base * kLargerTextFactor;
    if (box.x <= 0 || box.y <= 0) return size;
    // Smaller steps down until the lines fit the rectangle again, never below the authored size.
    for (; size > base; size = std::max(base, size - base * 0.05f))
        if (float(linesAt(text, size, box.x)) * kLineHeight * size <= box.y) return size;
    return base;
}

void TextSize::OnStart() {
    apply();
}

void TextSize::OnTick() {
    // Only while the switch is on, or until the labels are back after it went off.
    if (!larger() && !appliedLarger_) return;
    sinceCheck_ += engine().time().realDeltaTime;
    if (sinceCheck_ < kCheckSeconds) return;
    sinceCheck_ = 0;
    apply();
}

void TextSize::apply() {
    const bool grow = larger();
    std::vector<platform::Text*> labels;
    for (platform::Scene* scene : {&engine().keptScene(), &engine().activeScene()})
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            if (platform::Object* root = scene->root(i)) root->getComponentsInChildren(labels, true);
    std::unordered_map<const platform::Text*, Kept> now;
    for (platform::Text* label : labels) {
        Kept k;
        if (auto it = kept_.find(label);
            it != kept_.end() && it->second.label.get() == label && it->second.applied == label->fontSize)
            k = it->second;
        else
            k = {platform::Handle<platform::Text>(label), label->fontSize, 0};  // new, or sized anew since
        const platform::Object& o = label->object();
        const platform::Vec2 box = o.hasRect() ? o.localRect().size : platform::Vec2{};
        label->fontSize = fitted(label->text, k.base, box, grow);
        k.applied = label->fontSize;
        now.emplace(label, k);
    }
    kept_ = std::move(now);
    appliedLarger_ = grow;
}

}  // namespace ui
