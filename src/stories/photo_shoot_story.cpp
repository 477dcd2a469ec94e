/*
 * Runs the photo moment from the camera tap to the finished picture. The tap lights the flash, and
 * a delayed call then clears flash, camera and hint, puts a copy of the character into the photo
 * and fades both in. When the photo's fade completes, the step is done and the heart appears. The
 * delayed steps hold handles, as the component may be gone when they fire.
 */
#include "stories/photo_shoot_story.h"

#include <vector>

#include "dressing/character_controller.h"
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
    if (platform::Image* photo = imgInsta.get()) {
        // The portrait comes first so that its fades and the photo's start together.
        takePortrait(*photo);
        engine().tweens().fade(*photo, 1, kPhotoFadeSeconds).onComplete(done);
    } else {
        // Without a photo there is no fade to wait for; the moment ends at once.
        done();
    }
}

void PhotoShootStory::takePortrait(platform::Image& photo) {
    const StoryLevel* level = storyLevel();
    const dressing::CharacterController* her = level ? level->madeUpCharacter() : nullptr;
    // With no character in view the photo still fades in, only without a portrait.
    if (!her || !her->object().activeInHierarchy()) return;
    platform::Object& copy = engine().instantiate(her->object(), &photo.object());
    copy.setName("Portrait");
    // Only what she looks like: nothing of the copy acts, takes a touch or collides.
    std::vector<platform::Component*> parts;
    copy.getComponentsInChildren(parts, true);
    for (platform::Component* part : parts) {
        if (auto* drawn = dynamic_cast<platform::Graphic*>(part)) {
            drawn->receivesTouches = false;
            // The part's own alpha is read before it is zeroed, so one drawn at 0.5 returns to 0.5
            // and not to full.
            const float alpha = drawn->alpha();
            drawn->setAlpha(0);
            engine().tweens().fade(*drawn, alpha, kPhotoFadeSeconds);
        } else {
            engine().destroy(*part);
        }
    }
    const float height = copy.rectSize().y;
    copy.setLocalEulerAngles({0, 0, 0});
    copy.setLocalPosition({kPictureMiddle.x, kPictureMiddle.y, 0});
    // A copy 740 high gets 370 / 740 = 0.5; a height of zero keeps scale 1 instead of dividing by
    // it.
    const float scale = height > 0 ? kPictureHeight / height : 1;
    copy.setLocalScale({scale, scale, 1});
}

}  // namespace stories
