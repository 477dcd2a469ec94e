// What a folder of content holds, by resource path: the listing every loadAll, check and catalogue
// action starts from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/resources.h"
#include "support/content_fixture.h"
#include "support/temp_folder.h"

namespace {

using Paths = std::vector<std::string>;

class ResourceList : public testing_support::ContentTest {
protected:
    ResourceList() {
        writePng("Art/b.png", 1, 1);
        writePng("Art/Room/a.png", 1, 1);
        writePng("Art/Room/a b.png", 1, 1);
        write("Art/notes.txt", "not a sprite");
        write("Art/Room/table.data.json", "{}");
        writePng("Top.png", 1, 1);
        // The second folder, as the build's cooked art: one picture of its own, one the first has.
        std::filesystem::create_directories(cooked / "Art");
        std::filesystem::copy_file(root / "Art/b.png", cooked / "Art/b.png");
        std::filesystem::copy_file(root / "Art/b.png", cooked / "Art/c.png");
    }
    testing_support::TempFolder cooked;
};

TEST_F(ResourceList, EveryAssetOfTheKindUnderAFolderOnceInByteOrder) {
    // Roots written with and without a closing slash list the same.
    for (const std::string& content : {root.string(), root.string() + "/"}) {
        platform::Resources two(engine, std::vector<std::filesystem::path>{content, cooked.path()});
        struct Case {
            const char* folder;
            Paths paths;
        };
        const Case cases[] = {
            {"Art", {"Art/Room/a", "Art/Room/a b", "Art/b", "Art/c"}},
            {"Art/", {"Art/Room/a", "Art/Room/a b", "Art/b", "Art/c"}},
            {"Art/Room", {"Art/Room/a", "Art/Room/a b"}},
            {"Nowhere", {}},
            {"../Art", {}},
        };
        for (const Case& c : cases)
            EXPECT_EQ(two.list<platform::Sprite>(c.folder), c.paths) << content << " " << c.folder;
        const auto [sprites, data] = two.listEach<platform::Sprite, platform::DataAsset>("Art");
        EXPECT_EQ(sprites, two.list<platform::Sprite>("Art")) << "one walk for several kinds lists each the same";
        EXPECT_EQ(data, (Paths{"Art/Room/table"}));
        const Paths everything = two.list<platform::Sprite>("");
        EXPECT_EQ(everything, (Paths{"Art/Room/a", "Art/Room/a b", "Art/b", "Art/c", "Top"})) << content;
    }
}

}  // namespace
