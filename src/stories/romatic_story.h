// A romantic pose: the partner, dressed as the player chose him, and the heroine lean together,
// on a tap or by themselves 3 s after the start.
#pragma once

#include "platform/util/handle.h"
#include "platform/time/routine.h"
#include "stories/sub_story.h"

namespace dressing {
class CharacterController;
}
namespace ui {
class UIButton;
}

namespace stories {

class RomaticStory : public platform::ComponentOf<RomaticStory, SubStory> {
public:
    static constexpr float kUntappedSeconds = 3;

    platform::Handle<ui::UIButton> btnClick;
    platform::Handle<dressing::CharacterController> maleChar;
    platform::Handle<dressing::CharacterController> femaleChar;  // found at start
    platform::Handle<platform::Object> trParentFamale;
    platform::RoutineHandle coroEndGame;

    void OnCreate() override;
    void StartStory() override;

    const char* typeName() const override { return "RomaticStory"; }

private:
    void startEnding();
    platform::Routine IEndGame();
    bool endingStarted_ = false;
};

}  // namespace stories
