/*
 * Loads skeletons and animator controllers for Resources in the same two steps: readJsonFile
 * parses the file, then the type's own fromJson builds the asset from that JSON. When reading or
 * parsing fails, readJsonFile has already recorded why, so these loaders add nothing and return
 * nullptr.
 */
#include "platform/asset_kinds.h"

namespace platform {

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
