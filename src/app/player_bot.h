// A player for tests and the headless demo. Started in the boot scene it waits out the loading
// bar, and on a first run taps the first heroine card and swipes it, then waits for the play scene
// (it keeps itself across the change); a level that starts with the partner pick gets a card
// tapped and swiped too. It plays the dressing step through the pointer alone,
// as a person would: drags items of several types out of the book onto the heroine, turns the
// page with a swipe, taps one item off again, takes a photo with the camera that shows once the next
// button unlocks, and presses the next button. In a
// level with a make-up step it then cleans her face with the cream, puts on mascara, tries the
// sponge, and goes through the kit's pages with swipes: mascara, contour, lipstick, lenses and
// lashes, and presses the tick. Then it plays the story: taps what the picture asks it to tap,
// picks a choice, slides the dance along, until the level is won. It takes the win popup's 100
// coins, waits for the diary to write the level's entry and starts the next level with the diary's
// next button (a later run that opens on the diary starts there too), and plays that one, level
// after level, until it has won the catalogue's last (or `levelsToPlay`). It reads the scene only
// to know where things are on the screen.
#pragma once

#include <string>
#include <vector>

#include "app/finger.h"
#include "core/enums.h"
#include "platform/scene/component.h"
#include "platform/util/math.h"
#include "platform/time/routine.h"

namespace dressing {
class ClothSlot;
class SlotAnim;
}  // namespace dressing

namespace app {

class PlayerBot : public platform::ComponentOf<PlayerBot> {
public:
    // What the bot did, one line per move, for logs and state dumps.
    std::vector<std::string> moves;
    // Moves whose effect the bot saw in the game: the page index moved on, the item left her, the
    // coins went down and the item unlocked.
    int pageTurns = 0, takeOffs = 0, purchases = 0;
    // Make-up tools whose look the bot saw on her face, and kit pages it turned.
    int madeUp = 0, kitTurns = 0;
    // Moves that did not do what they should have; each is also logged as an error.
    std::vector<std::string> failures;
    // How many levels to play in a row; 0: on until the catalogue's last level is won. The bot
    // still starts the next level from the diary after the last one it plays, unless the catalogue
    // has none.
    int levelsToPlay = 0;
    // Levels won whose reward was taken.
    int levelsWon = 0;
    // The steps of the last level to play are played (its win, reward and diary come after).
    bool finished = false;
    // The level's reward was taken, and the next level started from the diary (the level last played).
    bool claimed = false, nextLevelStarted = false;
    // Nothing more to do: the levels are played, or one did not end in a win.
    bool done = false;

    void OnStart() override;
    const char* typeName() const override { return "PlayerBot"; }

private:
    static constexpr int kMostLevelsInARow = 3;
    platform::Routine play();
    platform::Routine intro();
    platform::Routine partnerPick();
    // One level: its dressing, its make-up step if it has one, its story.
    platform::Routine playLevel();
    platform::Routine dress(dressing::ClothSlot& item);
    platform::Routine swipe(bool toNextPair);
    platform::Routine takeOff(dressing::SlotAnim& slot);
    platform::Routine makeUp();
    platform::Routine fromTheDiary();
    // Taps the camera once it shows, and waits for the photo.
    platform::Routine takePhoto();
    // Takes the reward and waits for the diary's entry; with `playOn`, starts the next level.
    platform::Routine afterTheWin(bool playOn);
    platform::Routine clean(const char* tool);
    platform::Routine turnKitPage();
    // Taps a tool's button on the open kit page, then leads the hand to her face.
    platform::Routine apply(platform::Object& button, const char* what);
    // Plays the story stage through to the win (player_bot_story.cpp).
    platform::Routine playStory();
    platform::Routine tapOn(platform::Object& target, std::string what);

    // An item on the open pages that the bot may take: shown, unlocked, of a type not yet tried.
    dressing::ClothSlot* pickItem() const;
    dressing::SlotAnim* wornSlot() const;
    void note(std::string move);
    void fail(std::string what);

    std::vector<core::CharacterCloth> tried_;
    bool handedOver_ = false;  // the story went on in another level
    Finger* finger_ = nullptr;
};

}  // namespace app
