#include "flow/game_controller.h"

namespace flow {

void GameController::LoadLevel(int) {}
void GameController::DestroyLevel() {}
void GameController::ResetLevelParentTransform() {}
void GameController::SetLevelParentTransform() {}
void GameController::NextLevelData() {}
void GameController::DoWin() {}
void GameController::DoLose() {}
float GameController::CurrentScreenAspect() const {
    return 0;
}
float GameController::Round(float value, int) {
    return value;
}
platform::Routine GameController::Action_SetPickChar(platform::Handle<platform::Object>) {
    co_return;
}
void GameController::OnStart() {}

}  // namespace flow
