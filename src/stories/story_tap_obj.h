// A story object the player taps: it moves into place, and a choice of objects may follow, one of
// which moves to a second place.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/util/handle.h"

namespace ui {
class UIButton;
}

namespace stories {

class StoryTapObj : public platform::ComponentOf<StoryTapObj> {
public:
    platform::Handle<ui::UIButton> tapObj1;
    std::vector<platform::Handle<ui::UIButton>> chooseObjs;
    platform::Handle<platform::Object> movePosition;
    platform::Handle<platform::Object> movePosition2;
    platform::Handle<platform::Object> firstObjMove;
    std::vector<platform::Handle<platform::Object>> objMoves;
    bool isFirstTap = false;
    bool isStorySecondTapEnalbe = false;
    bool isSecondTap = false;
    bool isCharacParent = false;
    bool isClickDone = false;

    // Arms the first tap.
    void CallStart();
    void OnClickShowDialog();
    void OnClickSecondTime(int _id);

    const char* typeName() const override { return "StoryTapObj"; }

private:
    void firstMoveEnded();
};

}  // namespace stories
