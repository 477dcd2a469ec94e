#include "platform/asset_kinds.h"

#include <fstream>
#include <sstream>

namespace platform {

std::optional<Json> readJsonFile(const std::filesystem::path& file, ContentErrors& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back({file.string(), "", "", "cannot be read"});
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto json = parseJson(text.str(), why);
    if (!json) errors.push_back({file.string(), "", "", why});
    return json;
}

std::shared_ptr<SkeletonAsset> AssetKind<SkeletonAsset>::load(Resources&, const std::filesystem::path& file,
                                                              const std::string& path,
                                                              ContentErrors& errors) {
    auto json = readJsonFile(file, errors);
    return json ? SkeletonAsset::fromJson(*json, path, errors) : nullptr;
}

std::shared_ptr<AnimatorController> AssetKind<AnimatorController>::load(Resources&,
                                                                        const std::filesystem::path& file,
                                                                        const std::string& path,
                                                                        ContentErrors& errors) {
    auto json = readJsonFile(file, errors);
    return json ? AnimatorController::fromJson(*json, path, errors) : nullptr;
}

}  // namespace platform
