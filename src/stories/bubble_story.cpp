#include "stories/bubble_story.h"

#include "audio/sound_manager.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/scene/tween.h"
#include "stories/story_ports.h"

namespace stories {

namespace {
// A bubble whose id names no step still shows its line, typed at a reader's pace.
constexpr float kUntimedLineSeconds = 2;

float typingSeconds(int id) {
    const StoryLevel* level = storyLevel();
    const core::LevelInfo* info = level ? level->storyLevelInfo() : nullptr;
    if (info && id >= 0 && std::size_t(id) < info->storySteps.size()) return info->storySteps[std::size_t(id)].timeShow;
    platform::logWarning("BubbleStory: id " + std::to_string(id) + " times no story step of the level");
    return kUntimedLineSeconds;
}
}  // namespace

void BubbleStory::CallStart(const core::TextDescription& _desc) {
    if (id != _desc.id) return;
    platform::setActive(bubbleObj, true);
    if (platform::Text* label = bubbleTxt.get()) {
        label->text.clear();
        engine().tweens().kill(label->object());
        engine()
            .tweens()
            .typeText(*label, _desc.descTxt, typingSeconds(id))
            .setEase(platform::Ease::Linear)
            .onUpdate(audio::playTypeKey);
    }
    bubbleSound.idLocalize = _desc.idLocalize;
    audio::SoundManager* sounds = audio::SoundManager::Instance.get();
    if (!sounds) return;
    for (const audio::Clip& clip : sounds->listVoiceSoundEng)
        if (clip && clip->name() == bubbleSound.idLocalize) {
            sounds->PlayAudioClip(clip);
            return;
        }
}

}  // namespace stories
