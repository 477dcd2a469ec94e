#pragma once

namespace platform {
class ComponentRegistry;
}

namespace stories {
// Registers the story stage's component types with their content fields.
void registerStoriesComponents();
// The small scripted moments (sub_stories.cpp).
void registerSubStories(platform::ComponentRegistry& registry);
}  // namespace stories
