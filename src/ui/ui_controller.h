// The play scene's interface root: the gameplay display, the diary book between levels with its
// two page boxes, the win popup, the settings and connectivity popups, and the connectivity check
// every 5 s. The diary shows the spread of the current level: an odd level on the left page, the
// next even one on the right. The player pages back through the spreads won so far and on again.
// Once the last level is won the diary ends there: its entry stays, a line says new stories are
// coming, and the next button, "Play again", replays it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "core/records.h"
#include "core/singleton.h"
#include "platform/util/handle.h"
#include "platform/time/routine.h"
#include "platform/scene/skeleton_view.h"
#include "platform/assets/sprite.h"
#include "platform/scene/widgets.h"
#include "ui/ui_button.h"
#include "ui/ui_game_play.h"

namespace ui {

class DiaryBox;
class InternetPopUp;
class SettingPopUp;
class WinPopUp;

class UIController : public platform::ComponentOf<UIController, core::Singleton<UIController>> {
public:
    // Screens at least this wide (width / height) get the smaller interface.
    static constexpr float kWideAspect = 0.8f;
    static constexpr float kWideScale = 0.9f;
    static constexpr double kFirstCheckSeconds = 0.5;
    static constexpr double kCheckSeconds = 5;

    platform::Handle<UIGamePlay> uIGamePlay;
    platform::Handle<SettingPopUp> settingPopUp;
    platform::Handle<InternetPopUp> internetPopUp;
    platform::Handle<WinPopUp> winPopUp;
    platform::Handle<UIButton> nextBtn, settingbtn;
    // The diary's paging buttons, back to the spreads won before and on to the current one.
    platform::Handle<UIButton> pageBackBtn, pageOnBtn;
    // At the end of the catalogue: the line on the spread, and the next button's label and look.
    platform::Handle<platform::Object> comingSoon;
    platform::Handle<platform::Text> nextLabel;
    platform::AssetRef<platform::Sprite> sprNext, sprPlayAgain;
    platform::Handle<platform::Object> coinBox;
    // Groups of the diary screen's other buttons (the remove-ads one), shown and hidden with it.
    std::vector<platform::Handle<platform::Object>> diaryExtras;
    platform::Handle<platform::Text> coinText;
    platform::Handle<platform::Image> bg1, bg2;
    platform::Handle<platform::Object> diaryBook;
    platform::Handle<platform::Object> originDiaryPos;
    platform::Handle<platform::Object> diaryBookPos;
    std::vector<platform::Handle<DiaryBox>> diaryBoxes;
    std::vector<platform::Handle<platform::Object>> diaryBonePos;
    std::vector<platform::Handle<platform::Object>> diaryMovePos;
    platform::Handle<platform::SkeletonView> skediaryBook;
    std::vector<platform::AssetRef<platform::Sprite>> assetBgs;
    std::vector<platform::Handle<platform::Object>> storyObjs;
    // Keeps a story picture of level `level` that has flown into its page, in the place of an older
    // one there, and keeps it as a PNG (a keepsake) that the page shows from then on.
    void keepStoryPicture(platform::Object& picture, int level);
    // Each page's kept picture, shown for a won level whose story picture is not on the page.
    std::vector<platform::Handle<platform::Image>> keepsakes;
    // Where the keepsake of level `level` is kept: beside the save.
    static std::filesystem::path keepsakeFile(int level);
    // Kept pictures this many pixels wide at most.
    static constexpr int kKeepsakeWidth = 360;
    static constexpr float kKeepsakeAfter = 1.0f;  // seconds after it lands
    platform::Handle<platform::Object> storyMovePos;
    // What a wide screen shrinks: the diary screen's buttons and the popups. The dressing display is
    // laid out for every shape on its own and keeps its placement.
    platform::Handle<platform::Object> wideScaled;
    bool isClickNext = false;
    platform::RoutineHandle coroutineInternet;

    // The play scene's gameplay display and win popup, or null when the scene has none.
    static UIGamePlay* gamePlay() { return Instance ? Instance->uIGamePlay.get() : nullptr; }
    static WinPopUp* win();
    // The record of level `n`; past the catalogue, the first level's, as the catalogue answers.
    static const core::LevelInfo* levelRecord(int n);
    // The level that follows a win of `won`: the next one, held at the last, which then repeats.
    static int levelAfter(int won);

    void ShowDiary_WinPopup();
    void ShowDiaryStory();
    void ShowDiaryHUD();
    // The spread that a picture of level `won` flies into, before its entry is written: the pages'
    // backgrounds and numbers, no entries, no markers.
    void prepareSpread(int won);
    void ShowUIButton(bool isShow);
    // The spread before or after the one shown.
    void PageBack();
    void PageOn();
    // The left level of the spread on show.
    int shownSpread() const { return shownLeft_; }
    // Every level is won: the diary shows its ending.
    static bool catalogueFinished();
    void Action_NextLevel();
    void SelectLevel(int _id);
    void OpenSetting();
    void CheckInternetConnection();
    platform::Routine INextDiary();
    platform::Routine IOpenDiary2();
    platform::Routine CoroutineEvery5Sec();

    void OnStart() override;
    const char* typeName() const override { return "UIController"; }

private:
    DiaryBox* box(int i) const;
    void playLevel(int id);
    platform::Routine waitForLevelFiles(int id);
    void startLevel(int id);
    // Shows the spread whose left page is level `left`: its backgrounds, boxes, pictures, the
    // ending's line and the paging buttons as they stand.
    void showSpread(int left);
    // The paging buttons and the next button's look, for the spread on show.
    void showSpreadButtons();
    // The story pictures that flew into the book go, with what they hold.
    void dropPictures();
    // The keepsake of level `n` as a picture, read again only once its file is written again;
    // nullptr when none is kept.
    platform::AssetRef<platform::Sprite> keepsake(int n);
    std::map<int, std::pair<std::uint64_t, platform::AssetRef<platform::Sprite>>> keepsakeSprites_;  // by level: stamp, picture
    int shownLeft_ = 1;
    int picturesLeft_ = 0;  // the spread the pictures in the book belong to
    platform::RoutineHandle pageTurn_;
    platform::RoutineHandle levelWait_;
    void showBackground(const platform::Handle<platform::Image>& page, int levelNumber);
};

}  // namespace ui
