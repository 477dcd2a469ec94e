// The kiss: the level's story animation plays "Kiss" and the moment ends with it.
#pragma once

#include "stories/sub_story.h"

namespace stories {

class KissStory : public platform::ComponentOf<KissStory, SubStory> {
public:
    static constexpr const char* kAnimation = "Kiss";

    void StartStory() override;
    void EndKiss();

    const char* typeName() const override { return "KissStory"; }
};

}  // namespace stories
