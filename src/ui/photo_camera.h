// The camera buttons: one shown on the dressing display once the next button works and on the
// story's last picture, one on the diary's screen while its spread holds a won level's picture. A photo is the screen without the interface, the book or the hand, in a small frame
// with the level's line; the device keeps it (platform::PhotoAlbum) and the toast says where.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/widgets.h"
#include "platform/time/routine.h"
#include "platform/util/handle.h"
#include "ui/ui_button.h"

namespace ui {

class PhotoCamera : public platform::ComponentOf<PhotoCamera> {
public:
    static constexpr float kFlashSeconds = 0.25f;

    platform::Handle<UIButton> cameraBtn, diaryBtn;
    platform::Handle<platform::Object> frame;  // shown only in the photo
    platform::Handle<platform::Text> frameLine;
    platform::Handle<platform::Image> flash;
    // What the photo leaves out besides the level's pieces: the display, the toast.
    std::vector<platform::Handle<platform::Object>> hideInPhoto;

    // Whether each button is offered now.
    bool cameraReady() const;
    bool diaryReady() const;
    bool busy() const { return taking_.running(); }
    void OnClickCamera();
    void OnClickDiary();
    // The photos saved and failed in this run.
    int photosSaved() const { return saved_; }
    int photosFailed() const { return failed_; }

    void OnActivate() override;
    void OnTick() override;
    const char* typeName() const override { return "PhotoCamera"; }

private:
    platform::Routine ITakePhoto(std::string line);
    void stepAside(bool aside);

    platform::RoutineHandle taking_;
    std::vector<platform::Vec3> scales_;
    int saved_ = 0, failed_ = 0;
};

}  // namespace ui
