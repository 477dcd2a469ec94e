// The dance: the player drags a slider and the couple sway together; the moment ends 2 s after
// the first touch of the slider, or at once when it reaches 9.
#pragma once

#include "platform/util/handle.h"
#include "platform/time/routine.h"
#include "platform/scene/widgets.h"
#include "stories/sub_story.h"

namespace dressing {
class CharacterController;
}

namespace stories {

class DanceStory : public platform::ComponentOf<DanceStory, SubStory> {
public:
    static constexpr float kEndValue = 9;
    static constexpr float kDanceSeconds = 2;

    platform::Handle<dressing::CharacterController> maleChar;
    platform::Handle<dressing::CharacterController> femaleChar;  // found at start
    platform::Handle<platform::Slider> slDancer;
    platform::Handle<platform::Object> trParentfemaleChar;
    platform::RoutineHandle handTutSwipeCoroutine;

    void StartStory() override;
    // The hint hand's swipe along the slider, over and over, until the dance ends.
    void CallCoroutineSwipeHint();

    const char* typeName() const override { return "DanceStory"; }

private:
    platform::Routine IDance();
    platform::Routine ISwipeHint();
    void OnSlide(float value, bool& dancing);
    void endDance();
    int run_ = 0;  // a listener left from an earlier start hears nothing
};

}  // namespace stories
