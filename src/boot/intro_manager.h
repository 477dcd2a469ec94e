// The boot scene's one controller. It shows the loading bar while the long-lived services come up,
// lets the ad controller show an app-open ad, and then either goes straight on to "MainGame"
// (a returning player) or plays the first-run intro: tap one of the heroine cards, swipe the
// chosen card, read the typed intro line, and only then the game scene is loaded, held back a
// second. The chosen card's outfit becomes the heroine of the first level.
#pragma once

#include <memory>
#include <vector>

#include "core/records.h"
#include "platform/scene/component.h"
#include "platform/util/handle.h"
#include "platform/util/math.h"
#include "platform/time/routine.h"
#include "platform/content/scene_manager.h"
#include "platform/scene/skeleton_view.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

namespace makeup {
class HandController;
}
namespace ui {
class InputManager;
}

namespace boot {

class IntroManager : public platform::ComponentOf<IntroManager> {
public:
    static constexpr float kBarStart = 30, kBarEnd = 4000, kBarSeconds = 4;
    static constexpr float kCardsAway = 10;         // world y the other cards fly up to
    static constexpr float kSettleDelay = 0.5f;     // real seconds after the tap
    static constexpr float kCardSeconds = 0.5f;     // the chosen card to the centre
    static constexpr float kSwipeDistance = 1;      // world units
    static constexpr float kIntroDelay = 1;         // real seconds after the swipe
    static constexpr float kTypingSeconds = 3;
    static constexpr float kActivationHold = 1;     // game seconds before "MainGame" may replace us
    static constexpr float kHintTop = 220, kHintBottom = -600, kHintSlide = 1, kHintWait = 1.25f;
    static constexpr const char* kGameScene = "MainGame";
    static constexpr const char* kTable = "common";

    platform::Handle<platform::Object> container;   // the skin choice: cards, guidance, hint hand
    platform::Handle<platform::Object> introStory;  // the intro line's panel
    platform::Handle<platform::Text> introText;
    std::vector<core::CharacterData> characterDatas;  // one outfit per card, in card order
    // Each card carries a SkeletonView with "Action" + its number (index + 1) and a UIButton.
    std::vector<platform::Handle<platform::Object>> btnChooseSkins;
    platform::Handle<ui::InputManager> inputManager;
    platform::Handle<platform::Text> txtGuidance;
    platform::Handle<platform::Object> loadingScreen;
    platform::Handle<platform::Slider> loadSlider;
    platform::Handle<platform::SkeletonView> handTut;  // the swipe hint's hand
    platform::Handle<platform::Object> swipeImage;     // the swipe hint's arrow
    platform::Handle<makeup::HandController> tutorialHand;  // glides over the cards

    platform::TweenRef loadingBar;  // the bar's run to its end, while it lasts
    platform::RoutineHandle isCoroutineMainGame;
    platform::RoutineHandle isCoroutineMainMenu;  // never set
    std::shared_ptr<platform::SceneLoad> asyncLoad;
    bool isSwipeEnable = false;
    platform::Vec3 startMousePos;
    int skinId = 0;
    bool isClickBtn = false;
    platform::RoutineHandle handTutSwipeCoroutine;

    void OnStart() override;
    void OnClickSetSkin(int _id);
    void CallCoroutineSwipeHint();
    // Bound to the input manager's press, hold and release.
    void MouseDown();
    void MouseEnter() {}
    void MouseUp();

    const char* typeName() const override { return "IntroManager"; }

private:
    platform::Routine LoadingScreen();
    platform::Routine HandTutSwipeHint();
    platform::Routine LoadAsyncSceneGame();
    void onOpenAdsClose();
    void cardSettled();
    void showIntroLine();
    void guidance(const char* key);
    platform::Vec3 pointerInWorld() const;
};

}  // namespace boot
