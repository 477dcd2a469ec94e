#include "platform/component_registry.h"
#include "stories/stories_components.h"

namespace stories {

void registerSubStories(platform::ComponentRegistry&) {}

}  // namespace stories
