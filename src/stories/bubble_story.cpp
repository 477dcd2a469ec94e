/*
 * Types a spoken line into a balloon, plays its voice clip and keeps the balloon on the screen.
 * CallStart shows the line and sets justShown_; the next late tick that finds the balloon active
 * with a real size slides it inside the margins, then hides the sibling balloons it overlaps.
 * slid_ remembers the slide already applied, so each tick measures from the authored place and not
 * from the last correction.
 */
#include "stories/bubble_story.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"
#include "stories/story_ports.h"

namespace stories {

namespace {
// A bubble whose id names no step still shows its line, typed at a reader's pace.
constexpr float kUntimedLineSeconds = 2;

// The sign is tested before the cast, because a negative id would turn into a huge std::size_t.
// With 5 steps, ids 0 to 4 take their step's timeShow; id 5, id -1 or a missing level gives 2
// seconds and a warning.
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
    justShown_ = true;
    if (platform::Text* label = bubbleTxt.get()) {
        label->text.clear();
        // An earlier line may still be typing into this label; its tween goes first, or two would
        // write the same text.
        engine().tweens().kill(label->object());
        engine()
            .tweens()
            .typeText(*label, _desc.descTxt, typingSeconds(id))
            .setEase(platform::Ease::Linear)
            .onUpdate(audio::playTypeKey);
    }
    bubbleSound.idLocalize = _desc.idLocalize;
    audio::SoundManager* sounds = audio::SoundManager::Instance.get();
    // Without a sound manager the line still types, only without a voice.
    if (!sounds) return;
    for (const audio::Clip& clip : sounds->listVoiceSoundEng)
        if (clip && clip->name() == bubbleSound.idLocalize) {
            // The first clip of that name wins; a later duplicate in the list is not played.
            sounds->PlayAudioClip(clip);
            return;
        }
}

void BubbleStory::OnLateTick() {
    platform::Object* balloon = bubbleObj.get();
    if (!balloon || !balloon->activeInHierarchy()) return;
    const platform::Rect box = balloon->localRect();
    const platform::Vec2 size = box.size;
    if (size.x <= 0 || size.y <= 0) return;
    // Its corners on the screen as it stands now; less the slide, where it was authored.
    const platform::Vec2 lo = platform::localToScreen(*balloon, box.min);
    const platform::Vec2 hi = platform::localToScreen(*balloon, box.min + size);
    const platform::Vec2 perUnit{(hi.x - lo.x) / size.x, (hi.y - lo.y) / size.y};  // screen y runs down
    if (perUnit.x == 0 || perUnit.y == 0) return;
    // Taking the old slide off makes the result the whole slide wanted, not an addition to it. At
    // one pixel per unit, a left edge authored at -30 wants 42; next tick it stands at 12, less 42
    // is -30 again, so 42 is wanted again and nothing moves.
    const float left = std::min(lo.x, hi.x) - slid_.x * perUnit.x;
    const float right = std::max(lo.x, hi.x) - slid_.x * perUnit.x;
    const float top = std::min(lo.y, hi.y) - slid_.y * perUnit.y;
    const float bottom = std::max(lo.y, hi.y) - slid_.y * perUnit.y;
    const platform::Vec2 screen = engine().screenSize();
    // The slide, in screen pixels, that brings each side inside; a balloon wider than the screen
    // keeps its left side in view.
    auto into = [](float a, float b, float limit) {
        const float m = kEdgeMargin;
        // On a screen 1000 wide the room is 976. A side from 800 to 1050 gives 1000 - 12 - 1050 =
        // -62; one from 100 to 300 gives 0.
        if (b - a > limit - 2 * m) return m - a;
        if (a < m) return m - a;
        if (b > limit - m) return limit - m - b;
        return 0.0f;
    };
    const platform::Vec2 want{into(left, right, screen.x) / perUnit.x, into(top, bottom, screen.y) / perUnit.y};
    if (want.x != slid_.x || want.y != slid_.y) {
        balloon->setAnchoredPosition(balloon->anchoredPosition() + (want - slid_));
        slid_ = want;
    }
    // This runs after the slide, so the overlap is judged where the balloon now stands. The early
    // returns above leave justShown_ set, and the check waits for a tick that gets this far.
    if (justShown_) hideCoveredBubbles();
    justShown_ = false;
}

bool BubbleStory::balloonOnScreen(platform::Rect& out) const {
    const platform::Object* balloon = bubbleObj.get();
    if (!balloon || !balloon->activeInHierarchy()) return false;
    const platform::Rect box = balloon->localRect();
    const platform::Vec2 lo = platform::localToScreen(*balloon, box.min);
    const platform::Vec2 hi = platform::localToScreen(*balloon, box.min + box.size);
    out.min = {std::min(lo.x, hi.x), std::min(lo.y, hi.y)};
    out.size = {std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
    return true;
}

// Looks only at bubbles that are children of the same parent, and hides their balloon, not the
// component's own object. The comparisons are strict: balloons that merely share an edge both
// stay.
void BubbleStory::hideCoveredBubbles() {
    platform::Rect mine;
    const platform::Object* row = object().parent();
    if (!row || !balloonOnScreen(mine)) return;
    for (std::size_t i = 0; i < row->childCount(); ++i) {
        BubbleStory* other = row->child(i)->getComponent<BubbleStory>();
        platform::Rect theirs;
        if (!other || other == this || !other->balloonOnScreen(theirs)) continue;
        const bool overlap = mine.min.x < theirs.max().x && theirs.min.x < mine.max().x &&
                             mine.min.y < theirs.max().y && theirs.min.y < mine.max().y;
        if (overlap) platform::setActive(other->bubbleObj, false);
    }
}

}  // namespace stories
