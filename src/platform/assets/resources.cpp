/*
 * Maps resource paths to files under the content roots, loads them through a loader for the kind,
 * and keeps the results. The load template in the header passes its type, extensions and loader to
 * loadErased, which checks the path, tries the cache, then searches the roots. cache_ and
 * cachedErrors_ share the same keys, so an asset's problems are kept and dropped along with it.
 * Listing walks the folders without touching the cache, and the loaders for the built-in kinds
 * stand at the end.
 */
#include "platform/assets/resources.h"

#include <algorithm>
#include <cerrno>

#include "platform/util/atomic_file.h"

#include "platform/util/log.h"

namespace platform {

namespace {
bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
}  // namespace

Resources::Resources(Engine& engine, std::filesystem::path root)
    : Resources(engine, std::vector<std::filesystem::path>{std::move(root)}) {}

Resources::Resources(Engine& engine, std::vector<std::filesystem::path> roots)
    : engine_(engine), roots_(std::move(roots)) {
    setCurrent(this);
}

Resources::~Resources() {
    // Templates first: their objects hold the other assets.
    cache_.clear();
    cachedErrors_.clear();
    // Left only after the clearing, so the assets released above are destroyed before this
    // instance gives up its place.
    leaveSlot();
}

bool Resources::validPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Uses <= so that a trailing '/' is caught: for "a/" the second round starts at 2, the size,
    // and finds an empty part. For "a" the next start is 2, past the size of 1, and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::shared_ptr<Asset> Resources::loadErased(std::string_view path, std::type_index type,
                                             std::string_view kind,
                                             std::span<const std::string_view> extensions,
                                             const Loader& loader, ContentErrors& errors) {
    if (!validPath(path)) {
        errors.push_back(
            {std::string(path), "", "", "not a resource path (relative, '/'-separated, no '..')"});
        return nullptr;
    }
    // The type is part of the key, so a sprite and a data asset may share one path without meeting
    // in the cache.
    Key key{type, std::string(path)};
    if (auto it = cache_.find(key); it != cache_.end()) {
        if (auto e = cachedErrors_.find(key); e != cachedErrors_.end())
            errors.insert(errors.end(), e->second.begin(), e->second.end());
        return it->second;
    }
    // Roots are the outer loop, so folder order outranks extension order: a font's .otf in the
    // first root wins over its .ttf in the second.
    for (const std::filesystem::path& root : roots_)
        for (std::string_view ext : extensions) {
            // The extension is added as text, so a dot within the asset's own name stays part of
            // it.
            std::filesystem::path file = root / (key.path + std::string(ext));
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            // The caller's list may already hold problems of other assets. If it goes from 3
            // entries to 5 during the load, just entries 3 and 4 are stored for this one.
            const std::size_t before = errors.size();
            std::shared_ptr<Asset> asset = loader(file, key.path, errors);
            // A file that fails to load ends the search, with no try at later roots. Nothing is
            // cached, so the next request reads it again.
            if (!asset) return nullptr;
            asset->setResourcePath(key.path);
            // Must come before the emplace below, which moves the key away.
            if (errors.size() > before)
                cachedErrors_[key] = ContentErrors(errors.begin() + std::ptrdiff_t(before), errors.end());
            cache_.emplace(std::move(key), asset);
            return asset;
        }
    // Names one example, the first root with the first extension, however many places were tried.
    std::string looked = (roots_.front() / key.path).string() + std::string(extensions.front());
    errors.push_back({key.path, "", "", "no " + std::string(kind) + " here (looked for " + looked + ")"});
    return nullptr;
}

std::vector<std::string> Resources::listPaths(std::string_view folder,
                                              std::span<const std::string_view> extensions) const {
    const std::span<const std::string_view> kinds[] = {extensions};
    return std::move(listPathsOf(folder, kinds).front());
}

std::vector<std::vector<std::string>> Resources::listPathsOf(
    std::string_view folder, std::span<const std::span<const std::string_view>> kinds) const {
    std::vector<std::vector<std::string>> out(kinds.size());
    // Lets "Levels/" mean "Levels"; validPath would refuse the empty part after the slash.
    if (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    // A bad folder is not reported: each kind simply gets an empty list.
    if (!folder.empty() && !validPath(folder)) return out;
    for (const std::filesystem::path& root : roots_) {
        const std::filesystem::path dir = folder.empty() ? root : root / std::string(folder);
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        // Every entry's path starts with the folder's as written, so the resource path is the rest
        // of it: cutting the text spares a walk up every path that resolving it would make.
        std::string prefix = dir.generic_string();
        if (!prefix.ends_with('/')) prefix += '/';
        const std::string under = folder.empty() ? "" : std::string(folder) + "/";
        // An error while stepping ends the walk of this root without a report, and the paths found
        // so far are kept.
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string full = it->path().generic_string();
            if (!full.starts_with(prefix)) continue;
            // With root "content" and folder "Levels", "content/Levels/a/b.png" loses the prefix
            // "content/Levels/" and becomes "Levels/a/b.png"; cutting the extension below leaves
            // "Levels/a/b".
            const std::string rel = under + full.substr(prefix.size());
            for (std::size_t k = 0; k < kinds.size(); ++k)
                for (std::string_view ext : kinds[k])
                    if (endsWith(rel, ext)) {
                        out[k].push_back(rel.substr(0, rel.size() - ext.size()));
                        // A file counts once per kind, by the first extension that fits, but may
                        // still be listed under several kinds.
                        break;
                    }
        }
    }
    // The same path turns up twice when several roots have it or it exists with two extensions.
    // Sorting puts the copies side by side, as unique needs, and gives the byte order callers rely
    // on.
    for (std::vector<std::string>& paths : out) {
        std::sort(paths.begin(), paths.end());
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    }
    return out;
}

// A use count of 1 means the cache is the only holder. Dropping one asset can free another that
// was already passed over, so passes repeat until one drops nothing. If a sprite is visited before
// the template holding it, the first pass takes the template, the second the sprite, and the third
// ends the loop.
std::size_t Resources::releaseUnused() {
    std::size_t released = 0;
    for (bool again = true; again;) {
        again = false;
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (it->second.use_count() == 1) {
                // Comes first because `it->first` is gone once the cache entry is erased.
                cachedErrors_.erase(it->first);
                it = cache_.erase(it);
                ++released;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return released;
}

void Resources::logErrors(const ContentErrors& errors) {
    for (const ContentError& e : errors) logError(e.describe());
}

// ---- the built-in kinds ----

std::optional<Json> readJsonFile(const std::filesystem::path& file, ContentErrors& errors) {
    std::string text;
    if (const int err = readContentFile(file, text); err != 0) {
        errors.push_back({file.string(), "", "", err == ENOENT ? "cannot be read" : storedFileProblem(err)});
        return std::nullopt;
    }
    std::string why;
    auto json = parseJson(text, why);
    if (!json) errors.push_back({file.string(), "", "", why});
    return json;
}

std::shared_ptr<Sprite> AssetKind<Sprite>::load(Resources&, const std::filesystem::path& file,
                                                const std::string& path, ContentErrors& errors) {
    return Sprite::load(file, path, errors);
}

std::shared_ptr<Font> AssetKind<Font>::load(Resources&, const std::filesystem::path& file, const std::string&,
                                            ContentErrors&) {
    // Only the file's location is stored; the font data is not read or checked here.
    auto font = std::make_shared<Font>();
    font->file = file;
    return font;
}

std::shared_ptr<DataAsset> AssetKind<DataAsset>::load(Resources&, const std::filesystem::path& file,
                                                      const std::string&, ContentErrors& errors) {
    // Any valid JSON is accepted, whatever its shape; checking the records is left to the code
    // that reads them.
    auto json = readJsonFile(file, errors);
    if (!json) return nullptr;
    auto asset = std::make_shared<DataAsset>();
    asset->json = std::move(*json);
    return asset;
}

}  // namespace platform
