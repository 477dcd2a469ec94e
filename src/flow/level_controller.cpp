#include "flow/level_controller.h"

namespace flow {

void LevelController::CallStart() {}
void LevelController::CallStartWithLocal() {}
void LevelController::CallStartAfterSelectMale() {}
void LevelController::StepChangeCloth() {}
void LevelController::NextMakeUp() {}
platform::Routine LevelController::NextStoryStage() {
    co_return;
}
void LevelController::Win() {}
void LevelController::Lose() {}
void LevelController::CallBookController() {}
void LevelController::CallBookwithLocal() {}
void LevelController::ChangeTextThemeBookLeft(const PageController&, BookController&) {}
void LevelController::ChangeTextThemeBookRight(const PageController&, BookController&) {}
void LevelController::ChangePage(bool) {}
void LevelController::OnStart() {}
void LevelController::OnPointerPress(const platform::PointerEvent&) {}
void LevelController::OnPointerRelease(const platform::PointerEvent&) {}
void LevelController::buildPages(bool) {}
BookController* LevelController::book() const {
    return nullptr;
}

}  // namespace flow
