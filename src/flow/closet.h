// The closet: every item of the book's pages, whatever their theme, by cloth type, with how many
// of each type there are. What the player has (free, unlocked or worn) shows as itself; the rest
// as a silhouette with its price or an ad badge. In a browser, the items of pages whose art has not
// arrived show as empty cells until it does. On a level's dressing step a tap on an item she
// has puts it on. It reads the unlock list and the saved look; it stores nothing.
//
// Reached from the diary's closet button and, while she dresses, from the book's last tab
// (ClosetTab, on the book that each level clones).
#pragma once

#include <string>
#include <vector>

#include "core/records.h"
#include "core/singleton.h"
#include "platform/assets/sprite.h"
#include "platform/scene/widgets.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"
#include "platform/util/handle.h"
#include "ui/ui_button.h"

namespace flow {

class Closet : public platform::ComponentOf<Closet, core::Singleton<Closet>> {
public:
    static constexpr int kPerRow = 6;
    static constexpr float kCell = 136;  // a finger's 126 pixels in the interface's units

    platform::Handle<platform::Object> container;
    platform::Handle<platform::Object> rows;  // what each page is built under
    platform::Handle<platform::Text> pageText;
    platform::Handle<ui::UIButton> prevBtn, nextBtn;
    std::vector<platform::Handle<ui::UIButton>> openBtns, closeBtns;

    struct Item {
        core::ClothData data;
        platform::AssetRef<platform::Sprite> picture;
        // The level whose files bring its picture, while they are not in (a browser); 0 once shown.
        int pictureWith = 0;
    };
    // Every item of the book's pages once, in the order of their types. An item whose page's art
    // has not arrived yet comes without its picture.
    static std::vector<Item> allItems();
    // Whether the player has it: free, unlocked, or worn (now or in the saved look).
    static bool collected(const core::ClothData& item);

    void OnOpen();
    void OnClose();
    bool isOpen() const;
    void showPage(int page);
    int pageCount() const;
    // Puts `item` on the heroine of the level's dressing step; false when there is none or she
    // cannot have it.
    bool dress(const core::ClothData& item);

    void OnActivate() override;
    const char* typeName() const override { return "Closet"; }

private:
    // The height a type takes on a page: its heading, its rows of cells, the gap after it.
    static float typeHeight(int items);
    // Shows the page again once the files of one of `levels` are in.
    platform::Routine showWhenArrived(std::vector<int> levels);
    // The types on each page: as many as the rows' height holds, one at least.
    std::vector<std::vector<core::CharacterCloth>> pages_;
    int page_ = 0;
    platform::RoutineHandle pictureWait_;
};

// The book's tab to the closet: its button opens the scene's closet.
class ClosetTab : public platform::ComponentOf<ClosetTab> {
public:
    platform::Handle<ui::UIButton> button;

    void OnActivate() override;
    const char* typeName() const override { return "ClosetTab"; }
};

}  // namespace flow
