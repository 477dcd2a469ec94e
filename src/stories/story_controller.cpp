#include "stories/story_controller.h"

namespace stories {

void StoryController::ShowBubbleDialog(const std::string&, const core::TextDescription&) {}
void StoryController::ShowDialogAfterTap() {}
void StoryController::OnClickFadeImage() {}

}  // namespace stories
