#include "stories/kiss_story.h"

#include "platform/util/log.h"
#include "stories/story_reach.h"

namespace stories {

void KissStory::StartStory() {
    platform::TrackEntry kiss;
    if (platform::SkeletonView* story = storyAnimation()) kiss = story->setAnimation(0, kAnimation, false);
    // With nothing to play the story would wait for ever; it goes on instead.
    if (!kiss) {
        platform::logWarning(
            "KissStory: the level's story animation cannot play 'Kiss'; the kiss is skipped");
        return EndKiss();
    }
    const platform::Handle<KissStory> self(this);
    kiss.onComplete([self] {
        if (self) self->EndKiss();
    });
}

void KissStory::EndKiss() {
    isStepDone = true;
}

}  // namespace stories
