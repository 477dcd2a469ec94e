/*
 * Puts a line on the scene's toast and hides it after kSeconds, using a running number to tell the
 * newest line's timer from older ones.
 */
#include "ui/toast.h"

#include "platform/scene/engine.h"
#include "platform/scene/tween.h"
#include "platform/util/log.h"

namespace ui {

void Toast::Show(const std::string& text) {
    platform::logInfo("Toast: " + text);
    Toast* toast = Instance.get();
    if (!toast) return;
    platform::Object* box = toast->container.get();
    platform::Text* line = toast->label.get();
    if (!box || !line) return;
    line->text = text;
    box->setActive(true);
    const int shown = ++toast->shown_;
    const platform::Handle<Toast> self(toast);
    toast->engine().tweens().delayedCall(kSeconds, [self, shown] {
        // Lines at 0 s and 2 s get numbers 1 and 2: the timer at 3 s finds 2 and leaves the box,
        // the one at 5 s hides it.
        Toast* t = self.get();
        if (t && t->shown_ == shown) platform::setActive(t->container, false);
    });
}

std::string Toast::showing() const {
    const platform::Object* box = container.get();
    const platform::Text* line = label.get();
    return box && line && box->activeInHierarchy() ? line->text : std::string{};
}

void Toast::OnActivate() {
    platform::setActive(container, false);
}

}  // namespace ui
