// One page box of the diary: the level's number, a tick (green: done, blue: not yet), the diary
// entry of a finished level, the new-level marker on the level to play next, and a button over
// the page that plays it.
#pragma once

#include <functional>

#include "core/records.h"
#include "platform/util/handle.h"
#include "platform/scene/skeleton_view.h"
#include "platform/scene/widgets.h"
#include "ui/ui_button.h"

namespace ui {

class DiaryBox : public platform::ComponentOf<DiaryBox> {
public:
    core::LevelInfo levelInfo;
    platform::Handle<platform::Text> diaryTxt;
    platform::Handle<platform::Object> blueTick, greenTick;
    platform::Handle<platform::Object> newLevelText;
    platform::Handle<UIButton> btnBG;
    platform::Handle<platform::Text> txtLevel;
    platform::Handle<platform::SkeletonView> diarySkel;

    // Writes the entry of the level just won (its voice plays while it types), then `_callback`.
    void Action_DoText(const core::LevelInfo& _lv, std::function<void()> _callback);
    // Offers the box as the next level to play.
    void Action_DoInit(const core::LevelInfo& _lv);
    // Shows the box as it stands beside the current level: a `won` level with its entry and the
    // green tick, the current one (not won yet) with the new-level marker.
    void InitData(const core::LevelInfo& _lv, bool won);
    void Action_btnSelect();

    void OnActivate() override;
    const char* typeName() const override { return "DiaryBox"; }

private:
    void selectable(bool enabled);
    void ticks(bool done);
};

}  // namespace ui
