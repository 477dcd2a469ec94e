#include "stories/photo_shoot_story.h"

#include "platform/scene/engine.h"
#include "platform/scene/tween.h"
#include "stories/story_reach.h"
#include "ui/ui_button.h"

namespace stories {

void PhotoShootStory::StartStory() {
    if (ui::UIButton* camera = cameraBtn.get()) {
        const platform::Handle<PhotoShootStory> self(this);
        camera->SetUpEvent([self] {
            if (self) self->CameraShootPicture();
        });
    }
    showStoryHintHand(true);
}

void PhotoShootStory::CameraShootPicture() {
    if (shot_) return;
    shot_ = true;
    platform::setActive(lightObj, true);
    const platform::Handle<PhotoShootStory> self(this);
    engine().tweens().delayedCall(kFlashSeconds, [self] {
        if (self) self->showPhoto();
    });
}

void PhotoShootStory::showPhoto() {
    platform::setActive(lightObj, false);
    if (ui::UIButton* camera = cameraBtn.get()) camera->object().setActive(false);
    if (platform::Object* hand = storyHintHand()) engine().destroy(*hand);
    const platform::Handle<PhotoShootStory> self(this);
    auto done = [self] {
        if (!self) return;
        self->isStepDone = true;
        platform::setActive(self->heartObj, true);
    };
    if (platform::Image* photo = imgInsta.get())
        engine().tweens().fade(*photo, 1, kPhotoFadeSeconds).onComplete(done);
    else
        done();
}

}  // namespace stories
