// File kinds of the assets that live outside the resource core: skeletons and animator state
// machines (more kinds join here as they come).
//
//   SkeletonAsset        .skeleton.json
//   AnimatorController   .animator.json
//   AudioClip            .wav .ogg
//   LocalizationTable    .po           (Localization/<language>/<table>)
#pragma once

#include "platform/scene/animator.h"
#include "platform/device/audio.h"
#include "platform/content/localization.h"
#include "platform/assets/resources.h"
#include "platform/assets/skeleton_asset.h"

namespace platform {

template <>
struct AssetKind<SkeletonAsset> {
    static constexpr std::string_view name = "skeleton";
    static constexpr std::string_view extensions[] = {".skeleton.json"};
    static std::shared_ptr<SkeletonAsset> load(Resources&, const std::filesystem::path& file,
                                               const std::string& path, ContentErrors& errors);
};

template <>
struct AssetKind<AnimatorController> {
    static constexpr std::string_view name = "animator";
    static constexpr std::string_view extensions[] = {".animator.json"};
    static std::shared_ptr<AnimatorController> load(Resources&, const std::filesystem::path& file,
                                                    const std::string& path, ContentErrors& errors);
};

template <>
struct AssetKind<AudioClip> {
    static constexpr std::string_view name = "sound";
    static constexpr std::string_view extensions[] = {".wav", ".ogg"};
    static std::shared_ptr<AudioClip> load(Resources&, const std::filesystem::path& file,
                                           const std::string& path, ContentErrors& errors);
};

template <>
struct AssetKind<LocalizationTable> {
    static constexpr std::string_view name = "text table";
    static constexpr std::string_view extensions[] = {".po"};
    static std::shared_ptr<LocalizationTable> load(Resources&, const std::filesystem::path& file,
                                                   const std::string& path, ContentErrors& errors);
};

// Tables for the text service, from the content; problems are logged.
Localization::TableSource tablesFrom(Resources& resources);

}  // namespace platform
