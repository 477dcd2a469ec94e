/*
 * Runs the boot scene as a chain in which the end of each step starts the next: bar, ad, card
 * choice, swipe, typed line, scene load. A tap goes through OnClickSetSkin to cardSettled, which
 * opens the swipe; MouseUp closes it and leads by showIntroLine to LoadAsyncSceneGame. isClickBtn
 * and isSwipeEnable decide which input counts, and skinId carries the chosen card along. Callbacks
 * that touch this component hold a Handle and test it, so they do nothing once it is gone.
 */
#include "boot/intro_manager.h"

#include "audio/sound_manager.h"
#include "audio/vibration_controller.h"
#include "core/game_manager.h"
#include "core/module.h"
#include "makeup/hand_controller.h"
#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/input.h"
#include "platform/content/localization.h"
#include "platform/util/log.h"
#include "platform/scene/tween.h"
#include "services/bridge.h"
#include "ui/input_manager.h"
#include "ui/ui_button.h"

namespace boot {

using platform::Vec3;

void IntroManager::OnStart() {
    if (platform::Slider* bar = loadSlider.get()) bar->setValue(kBarStart);
    startRoutine(LoadingScreen());
    if (makeup::HandController* hand = tutorialHand.get()) hand->object().setActive(false);
    guidance("tap_to_choose");
    // Each card chooses its own skin.
    for (std::size_t i = 0; i < btnChooseSkins.size(); ++i)
        if (platform::Object* card = btnChooseSkins[i].get())
            if (ui::UIButton* button = card->getComponent<ui::UIButton>())
                button->SetUpEvent([self = platform::Handle<IntroManager>(this), i] {
                    if (self) self->OnClickSetSkin(int(i));
                });
}

// The callback holds the label's handle and not this component, so a text that comes after the
// label is gone is dropped.
void IntroManager::guidance(const char* key) {
    platform::Localization* texts = platform::Localization::current();
    if (!texts) return;
    texts->lookup(kTable, key, [label = txtGuidance](const std::string& text) {
        if (platform::Text* t = label.get()) t->text = text;
    });
}

platform::Routine IntroManager::LoadingScreen() {
    // The bar waits for a GameManager, which the later steps rely on. With no slider there is no
    // tween to end, so loading closes directly and no ad is asked for.
    co_await platform::waitUntil([] { return bool(core::GameManager::Instance); });
    platform::Slider* bar = loadSlider.get();
    if (!bar) {
        onOpenAdsClose();
        co_return;
    }
    loadingBar = engine().tweens().sliderValue(*bar, kBarEnd, kBarSeconds);
    loadingBar.onComplete([self = platform::Handle<IntroManager>(this)] {
        if (!self) return;
        services::AdsAppLovinController* ads = services::AdsAppLovinController::Instance.get();
        if (!ads) {
            // Nothing can show an ad, so nothing may hold the game back.
            platform::logError("IntroManager: no ad controller in the boot scene");
            self->onOpenAdsClose();
            return;
        }
        ads->ShowAdOpenIfReady([self] {
            if (self) self->onOpenAdsClose();
        });
    });
}

// The common end of loading, reached with or without an ad. The container is switched on first and
// off again for a returning player, for whom the game scene is loaded at once.
void IntroManager::onOpenAdsClose() {
    if (!loadingScreen) return;
    loadingScreen->setActive(false);
    if (makeup::HandController* hand = tutorialHand.get()) hand->object().setActive(true);
    platform::setActive(container, true);
    if (core::Module::isFirstOpen()) return;  // the skin choice waits for a tap
    platform::setActive(container, false);
    if (makeup::HandController* hand = tutorialHand.get()) hand->object().setActive(false);
    if (platform::SceneManager* scenes = core::Module::scenes()) scenes->loadScene(kGameScene);
}

// With three cards and _id 1, cards 0 and 2 fly up to y 10 in one second, while card 1 stays and
// cardSettled follows half a second later. Empty slots are skipped. isClickBtn is set after the
// loop, so a further tap returns at once.
void IntroManager::OnClickSetSkin(int _id) {
    if (isClickBtn) return;
    audio::VibrationController::VibratePop();
    platform::Tweens& tweens = engine().tweens();
    for (std::size_t i = 0; i < btnChooseSkins.size(); ++i) {
        platform::Object* card = btnChooseSkins[i].get();
        if (!card) continue;
        if (int(i) != _id) {
            tweens.moveY(*card, kCardsAway, 1);
            continue;
        }
        skinId = _id;
        if (makeup::HandController* hand = tutorialHand.get()) {
            // The glide has to end first, or it would pull the hand off the point set next.
            hand->moveHand.kill();
            if (std::size_t(skinId) < hand->points.size() && hand->points[skinId])
                hand->object().setPosition(hand->points[skinId]->position());
            hand->SetAnimHand(hand->_animClick);
        }
        card->setActive(true);
        tweens.delayedCall(kSettleDelay, [self = platform::Handle<IntroManager>(this)] {
            if (self) self->cardSettled();
        });
        // The look is appended to the list, not put in place of an entry. For a card without an
        // outfit only an error is logged, and the intro goes on.
        core::GameManager* manager = core::GameManager::Instance.get();
        if (manager && std::size_t(skinId) < characterDatas.size())
            manager->SavedCharacterData.characterData.push_back(characterDatas[skinId]);
        else
            platform::logError("IntroManager: no outfit for card " + std::to_string(skinId));
    }
    isClickBtn = true;
}

// Opens the swipe only when the chosen card has reached the centre. If the card is gone there is
// no tween to wait for, so the same step runs at once and the intro does not stall.
void IntroManager::cardSettled() {
    if (makeup::HandController* hand = tutorialHand.get()) {
        hand->HideHand();
        hand->object().setPosition({0, -9, 10});
    }
    platform::Object* card = std::size_t(skinId) < btnChooseSkins.size() ? btnChooseSkins[skinId].get() : nullptr;
    auto settled = [self = platform::Handle<IntroManager>(this)] {
        if (!self) return;
        self->guidance("swipe_down");
        self->handTutSwipeCoroutine = self->startRoutine(self->HandTutSwipeHint());
        self->isSwipeEnable = true;
    };
    if (card)
        engine().tweens().move(*card, {0, 0, 0}, kCardSeconds).onComplete(settled);
    else
        settled();
}

void IntroManager::CallCoroutineSwipeHint() {
    handTutSwipeCoroutine = startRoutine(HandTutSwipeHint());
}

platform::Routine IntroManager::HandTutSwipeHint() {
    // Down from the card in a second, a rest, and back up, until the swipe stops it.
    for (;;) {
        platform::setActive(swipeImage, true);
        platform::SkeletonView* hand = handTut.get();
        if (!hand) co_return;
        hand->object().setActive(true);
        hand->setAnimation(0, "Slide_idle", false);
        // The slide takes 1 of the 1.25 seconds waited, so the hand rests about a quarter of a
        // second at -600 before it is put back at 220.
        engine().tweens().localMoveY(hand->object(), kHintBottom, kHintSlide);
        co_await platform::waitSeconds(kHintWait);
        // Looked up again because the hand may have been destroyed during the wait.
        if (platform::SkeletonView* again = handTut.get()) {
            Vec3 p = again->object().localPosition();
            p.y = kHintTop;
            again->object().setLocalPosition(p);
        }
    }
}

// With neither an input manager nor a camera this gives the origin for press and release alike, so
// the distance is 0 and no swipe counts.
Vec3 IntroManager::pointerInWorld() const {
    if (const ui::InputManager* input = inputManager.get()) return input->MousePosToWorld();
    const platform::Camera* camera = engine().mainCamera();
    return camera ? camera->screenToWorld(Vec3(engine().input().pointerPosition(), 0)) : Vec3{};
}

void IntroManager::MouseDown() {
    if (isSwipeEnable) startMousePos = pointerInWorld();
}

// Only the length of the move counts: (0.6, -0.9) is about 1.08 long and passes, (0, -1) is
// exactly 1 and does not. A move too short leaves isSwipeEnable set, so the player can try again.
void IntroManager::MouseUp() {
    if (!isSwipeEnable) return;
    const Vec3 d = pointerInWorld() - startMousePos;
    if (d.length() <= kSwipeDistance) return;
    audio::VibrationController::VibratePeek();
    if (std::size_t(skinId) < btnChooseSkins.size())
        if (platform::Object* card = btnChooseSkins[skinId].get())
            if (platform::SkeletonView* view = card->getComponent<platform::SkeletonView>())
                view->setAnimation(0, "Action" + std::to_string(skinId + 1), false);
    isSwipeEnable = false;
    // Ends the endless hint loop before the hand is hidden; its next round would show hand and
    // arrow again.
    stopAllRoutines();
    if (platform::SkeletonView* hand = handTut.get()) hand->object().setActive(false);
    platform::setActive(swipeImage, false);
    engine().tweens().delayedCall(kIntroDelay, [self = platform::Handle<IntroManager>(this)] {
        if (self) self->showIntroLine();
    });
}

// Each branch ends in LoadAsyncSceneGame: after the typing when there is a label, at once when
// there is none. Without localization an empty line is typed, so the chain still goes on.
void IntroManager::showIntroLine() {
    platform::setActive(introStory, true);
    if (audio::SoundManager* sound = audio::SoundManager::Instance.get()) sound->PlayAudioClip(sound->introVoice ? sound->introVoice : sound->engOSound);
    auto typed = [self = platform::Handle<IntroManager>(this)](const std::string& line) {
        if (!self) return;
        platform::Text* label = self->introText.get();
        if (!label) {
            self->isCoroutineMainGame = self->startRoutine(self->LoadAsyncSceneGame());
            return;
        }
        self->engine().tweens().typeText(*label, line, kTypingSeconds).onUpdate(audio::playTypeKey).onComplete([self] {
            if (self) self->isCoroutineMainGame = self->startRoutine(self->LoadAsyncSceneGame());
        });
    };
    if (platform::Localization* texts = platform::Localization::current())
        texts->lookup(kTable, "first_play_intro", typed);
    else
        typed("");
}

platform::Routine IntroManager::LoadAsyncSceneGame() {
    platform::SceneManager* scenes = core::Module::scenes();
    asyncLoad = scenes ? scenes->loadSceneAsync(kGameScene) : nullptr;
    if (!asyncLoad) {
        platform::logError("IntroManager: cannot load " + std::string(kGameScene));
        co_return;
    }
    // Set before the first wait, so that a load finished early cannot replace this scene within
    // the hold. A slower load is simply free to activate when it is ready.
    asyncLoad->allowActivation = false;
    co_await platform::waitSeconds(kActivationHold);
    asyncLoad->allowActivation = true;
}

}  // namespace boot
