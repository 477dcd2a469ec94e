#include "flow/book_controller.h"

namespace flow {

void BookController::CallStart() {}
void BookController::CallStartLocal() {}
void BookController::GetPageDatas() {}
void BookController::collectPages() {}
void PageController::OnActivate() {}
void PageController::OnDeactivate() {}
void PageController::AutoGenerate() {}
const char* themeCaption(core::ClothTheme) {
    return nullptr;
}
BookPlacement localBookPlacement(float) {
    return {};
}

}  // namespace flow
