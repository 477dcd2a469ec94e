/*
 * Fades the light's picture to full and sets isStepDone from the tween's completion, through a
 * handle in case the component has gone by then.
 */
#include "stories/light_on_story.h"

#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

namespace stories {

void LightOnStory::StartStory() {
    platform::Image* light = lightObj ? lightObj->getComponent<platform::Image>() : nullptr;
    if (!light) {
        platform::logWarning("LightOnStory: no light picture to switch on");
        // No fade will run to end the moment, so it ends here.
        isStepDone = true;
        return;
    }
    const platform::Handle<LightOnStory> self(this);
    engine().tweens().fade(*light, 1, kFadeSeconds).onComplete([self] {
        if (self) self->isStepDone = true;
    });
}

}  // namespace stories
