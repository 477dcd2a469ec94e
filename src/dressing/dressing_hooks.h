// What the dressing layer asks of controllers built elsewhere (game controller, hand, make-up,
// gameplay display). An unset hook reads as "not there": not won, not make-up, not blocked, no
// level character, face not dirty, no hint to hide.
#pragma once

#include <functional>

#include "platform/routine.h"

namespace platform {
class Object;
}

namespace dressing {

class CharacterController;

struct DressingHooks {
    static inline std::function<bool()> isLevelWon;                      // the current level is won
    static inline std::function<bool()> isMakeupGame;                    // typeGame is MAKEUP
    static inline std::function<bool()> isHandBlocked;                   // HandCtrl.isBlock
    static inline std::function<CharacterController*()> levelCharacter;  // the current level's character
    static inline std::function<bool()> isUsedDirty;                     // the make-up controller's flag
    static inline std::function<void()> hideTouchHint;                   // the display's handTutTouch
    // A cleaning tool (layer 6) touched the face slot: its IClean.ActionClean.
    static inline std::function<void(platform::Object&)> cleanWith;
    // The hand's Action_DropItem routine after an item was equipped; run as the slot's routine.
    static inline std::function<platform::Routine()> dropItem;

    static bool ask(const std::function<bool()>& hook) { return hook && hook(); }
    // Back to "nothing there" (tests, and a scene that tears its controllers down).
    static void reset() {
        isLevelWon = nullptr;
        isMakeupGame = nullptr;
        isHandBlocked = nullptr;
        levelCharacter = nullptr;
        isUsedDirty = nullptr;
        hideTouchHint = nullptr;
        cleanWith = nullptr;
        dropItem = nullptr;
    }
};

}  // namespace dressing
