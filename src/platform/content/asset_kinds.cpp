/*
 * Turns content files into assets, one load function for each kind, and connects text tables to
 * the localization service. Each loader reports trouble by adding to the caller's error list. JSON
 * kinds are read first and then built from the parsed value, sound goes straight to its own
 * loader, and text tables are read here and parsed from memory.
 */
#include "platform/content/asset_kinds.h"

#include <cerrno>

#include "platform/util/atomic_file.h"

namespace platform {

std::shared_ptr<SkeletonAsset> AssetKind<SkeletonAsset>::load(Resources&, const std::filesystem::path& file,
                                                              const std::string& path,
                                                              ContentErrors& errors) {
    // A null result means there is nothing to build from, so fromJson runs only on parsed JSON.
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

std::shared_ptr<AudioClip> AssetKind<AudioClip>::load(Resources&, const std::filesystem::path& file,
                                                      const std::string& path, ContentErrors& errors) {
    return AudioClip::load(file, path, errors);
}

std::shared_ptr<LocalizationTable> AssetKind<LocalizationTable>::load(Resources&,
                                                                      const std::filesystem::path& file,
                                                                      const std::string& path,
                                                                      ContentErrors& errors) {
    std::string text;
    if (const int err = readContentFile(file, text); err != 0) {
        // A missing file gets a plain message; other error numbers are put into words by
        // storedFileProblem.
        errors.push_back({file.string(), "", "", err == ENOENT ? "cannot be read" : storedFileProblem(err)});
        return nullptr;
    }
    // A separate list keeps the renaming below to this table's problems; entries already in errors
    // may belong to other files.
    ContentErrors problems;
    auto table = LocalizationTable::parsePo(text, path, problems);
    // The table reader names the resource path; authors want the file.
    for (ContentError& e : problems) {
        e.file = file.string();
        errors.push_back(std::move(e));
    }
    return table;
}

Localization::TableSource tablesFrom(Resources& resources) {
    // The returned function holds a reference, so resources must outlive it.
    return [&resources](const std::string& path) { return resources.load<LocalizationTable>(path); };
}

}  // namespace platform
