#include "ui/ui_game_play.h"

namespace ui {

void UIGamePlay::OnOpen() {}
void UIGamePlay::OnClose() {}
void UIGamePlay::Module_Event_EndProcess(int) {}
void UIGamePlay::OnClickNextStage() {}
void UIGamePlay::ShowRemindText() {}
void UIGamePlay::OpenSetting() {}
void UIGamePlay::ShowHandTutTouch(const platform::Object&) {}
void UIGamePlay::CallHintSwipe() {}
void UIGamePlay::OnActivate() {}
void UIGamePlay::OnDeactivate() {}
void UIGamePlay::showScore(int) {}

void UIController::Action_NextLevel() {}
void UIController::OnStart() {}

}  // namespace ui
