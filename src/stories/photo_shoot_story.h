// A photo shoot: the camera button flashes, goes, and the photo fades in with a heart over it.
#pragma once

#include "platform/util/handle.h"
#include "platform/scene/widgets.h"
#include "stories/sub_story.h"

namespace ui {
class UIButton;
}

namespace stories {

class PhotoShootStory : public platform::ComponentOf<PhotoShootStory, SubStory> {
public:
    static constexpr float kFlashSeconds = 0.25f;
    static constexpr float kPhotoFadeSeconds = 1;
    // Where the photo's picture lies on its card (its own units, from the card's middle), and how
    // tall she stands in it.
    static constexpr platform::Vec2 kPictureMiddle{-4, 58};
    static constexpr float kPictureHeight = 370;

    platform::Handle<ui::UIButton> cameraBtn;
    platform::Handle<platform::Object> lightObj;  // the flash
    platform::Handle<platform::Image> imgInsta;   // the photo
    platform::Handle<platform::Object> heartObj;

    void StartStory() override;
    void CameraShootPicture();

    const char* typeName() const override { return "PhotoShootStory"; }

private:
    void showPhoto();
    // A still copy of her as she stands, put in the photo's picture to fade in with it.
    void takePortrait(platform::Image& photo);
    bool shot_ = false;  // a second tap during the flash takes no second photo
};

}  // namespace stories
