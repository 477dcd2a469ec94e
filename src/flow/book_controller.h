// The cloth book under the character and its pages: each page a grid of cloth cells with a theme
// caption; the book plays its page-turn animations.
#pragma once

#include <string_view>
#include <vector>

#include "core/enums.h"
#include "core/records.h"
#include "platform/util/handle.h"
#include "platform/scene/skeleton_view.h"
#include "platform/content/template_asset.h"
#include "platform/scene/widgets.h"

namespace dressing {
class ClothSlot;
}

namespace flow {

class BookController : public platform::ComponentOf<BookController> {
public:
    std::vector<core::PageData> pageDatas;
    std::vector<platform::AssetRef<platform::Template>> pageControllers;
    platform::Handle<platform::SkeletonView> bookSkel;
    platform::Handle<platform::Text> txtThemeLeft;
    platform::Handle<platform::Text> txtThemeRight;

    void CallStart();
    void CallStartLocal();
    void GetPageDatas();  // authoring
    const char* typeName() const override { return "BookController"; }

private:
    void collectPages();
};

class PageController : public platform::ComponentOf<PageController> {
public:
    core::PageData pageData;
    std::vector<platform::Handle<platform::Object>> listClothPages;
    std::vector<platform::Handle<dressing::ClothSlot>> clothControllers;
    core::TYPE_GAME typePage = core::TYPE_GAME::CLOTH;
    core::TYPE_MAKEUP typeMakeup = core::TYPE_MAKEUP::NONE;

    void OnActivate() override;
    void OnDeactivate() override;
    virtual void OpenPage() {}
    virtual void ClosePage() {}
    void AutoGenerate();  // authoring
    const char* typeName() const override { return "PageController"; }
};

// The caption of a page theme; null for a value without one (the caption is then left as it is).
const char* themeCaption(core::ClothTheme theme);
// The caption in the chosen language: the interface table's "theme_<ClothTheme>", or the English
// caption above when the table has none. Empty for a theme without a caption.
std::string shownCaption(core::ClothTheme theme);

// Placements of the book by the screen's aspect ratio (width / height).
struct BookPlacement {
    platform::Vec3 localPosition;
    float scale = 0;  // 0: keep the authored scale
};
BookPlacement localBookPlacement(float aspect);

}  // namespace flow
