// Authored content by resource path: "Levels/Level_1" is content/Levels/Level_1 plus the file
// extension of the asset's kind (the first content folder that has it wins). Assets are cached; the cache
// lets go of those nothing else holds.
//
//   kind            extensions
//   Sprite          .png
//   Font            .ttf .otf
//   Template        .template.json
//   DataAsset       .data.json
//   further kinds   declare an AssetKind<T> (skeletons, sounds, tables)
//
// loadAll(folder) takes every asset of the kind under the folder and its subfolders, ordered by
// resource path (byte order), so content loads in the same order on every machine.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/util/content_error.h"
#include "platform/util/json.h"
#include "platform/util/service_slot.h"
#include "platform/assets/sprite.h"

namespace platform {

class Engine;
class Resources;
class Template;

// Raw JSON data authored for the game (catalogues, configurations); the game reads its records.
class DataAsset : public Asset {
public:
    Json json;
};

// A content file parsed as JSON, or nothing with an error naming the file.
std::optional<Json> readJsonFile(const std::filesystem::path& file, ContentErrors& errors);

// How one kind of asset is found and read. Specialise it for new kinds.
template <class T>
struct AssetKind;

template <>
struct AssetKind<Sprite> {
    static constexpr std::string_view name = "sprite";
    static constexpr std::string_view extensions[] = {".png"};
    static std::shared_ptr<Sprite> load(Resources&, const std::filesystem::path& file,
                                        const std::string& path, ContentErrors& errors);
};
template <>
struct AssetKind<Font> {
    static constexpr std::string_view name = "font";
    static constexpr std::string_view extensions[] = {".ttf", ".otf"};
    static std::shared_ptr<Font> load(Resources&, const std::filesystem::path& file, const std::string& path,
                                      ContentErrors& errors);
};
template <>
struct AssetKind<DataAsset> {
    static constexpr std::string_view name = "data asset";
    static constexpr std::string_view extensions[] = {".data.json"};
    static std::shared_ptr<DataAsset> load(Resources&, const std::filesystem::path& file,
                                           const std::string& path, ContentErrors& errors);
};
template <>
struct AssetKind<Template> {
    static constexpr std::string_view name = "template";
    static constexpr std::string_view extensions[] = {".template.json"};
    static std::shared_ptr<Template> load(Resources&, const std::filesystem::path& file,
                                          const std::string& path, ContentErrors& errors);
};

class Resources : public ServiceSlot<Resources> {
public:
    // `root` is the content folder. Templates build their objects in `engine`'s template scene.
    Resources(Engine& engine, std::filesystem::path root);
    // Several folders seen as one, searched in order: the authored content, then the art the build
    // cooked from it (SVG sources become PNG sprites there).
    Resources(Engine& engine, std::vector<std::filesystem::path> roots);
    ~Resources();
    Resources(const Resources&) = delete;

    // current(): the resources in use (the last made that still exists), for code with no other way.

    Engine& engine() const { return engine_; }
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    // One asset, from the cache or from its file. Problems go to `errors`; without a list they are
    // logged. Missing or unreadable: nullptr. An asset that loaded with problems reports them again
    // on every load from the cache, so a check never misses them because something loaded it first.
    template <class T>
    AssetRef<T> load(std::string_view path, ContentErrors* errors = nullptr) {
        ContentErrors local;
        ContentErrors& out = errors ? *errors : local;
        auto asset = std::static_pointer_cast<const T>(loadErased(
            path, typeid(T), AssetKind<T>::name, extensionsOf<T>(),
            [this](const std::filesystem::path& file, const std::string& p, ContentErrors& e) {
                return std::shared_ptr<Asset>(AssetKind<T>::load(*this, file, p, e));
            },
            out));
        if (!errors) logErrors(local);
        return asset;
    }

    // Every asset of kind T under `folder`, ordered by resource path.
    template <class T>
    std::vector<AssetRef<T>> loadAll(std::string_view folder, ContentErrors* errors = nullptr) {
        std::vector<AssetRef<T>> out;
        for (const std::string& path : listPaths(folder, extensionsOf<T>()))
            if (auto a = load<T>(path, errors)) out.push_back(std::move(a));
        return out;
    }

    // The resource paths of kind T under `folder` (no loading), ordered.
    template <class T>
    std::vector<std::string> list(std::string_view folder) const {
        return listPaths(folder, extensionsOf<T>());
    }
    // The same for each of several kinds, from one walk of the folders.
    template <class... T>
    std::array<std::vector<std::string>, sizeof...(T)> listEach(std::string_view folder) const {
        const std::span<const std::string_view> kinds[] = {extensionsOf<T>()...};
        std::vector<std::vector<std::string>> lists = listPathsOf(folder, kinds);
        std::array<std::vector<std::string>, sizeof...(T)> out;
        for (std::size_t k = 0; k < out.size(); ++k) out[k] = std::move(lists[k]);
        return out;
    }

    // Lets an SVG source stand for the sprite the build cooks from it (same resource path, the
    // SVG's own size), for checking content without a build.
    void acceptSvgSources() { svgSources_ = true; }

    // Drops cached assets that nothing else holds, until none is left to drop (a released template
    // lets go of its sprites). Returns how many went.
    std::size_t releaseUnused();
    std::size_t cachedCount() const { return cache_.size(); }

    // Templates placed inside templates deeper than this are refused.
    static constexpr std::size_t kMaxNesting = 32;
    // Marks a template as being built (false when it already is: it places itself).
    bool beginLoading(const std::string& path) { return loading_.insert(path).second; }
    std::size_t loadingDepth() const { return loading_.size(); }
    void endLoading(const std::string& path) { loading_.erase(path); }

    // A resource path is relative, uses '/', and never leaves the content folder.
    static bool validPath(std::string_view path);

private:
    static constexpr std::string_view kSpriteOrSource[] = {".png", ".svg"};
    template <class T>
    std::span<const std::string_view> extensionsOf() const {
        if constexpr (std::is_same_v<T, Sprite>)
            if (svgSources_) return kSpriteOrSource;
        return AssetKind<T>::extensions;
    }

    using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path&, const std::string&,
                                                        ContentErrors&)>;
    std::shared_ptr<Asset> loadErased(std::string_view path, std::type_index type, std::string_view kind,
                                      std::span<const std::string_view> extensions, const Loader& loader,
                                      ContentErrors& errors);
    std::vector<std::string> listPaths(std::string_view folder,
                                       std::span<const std::string_view> extensions) const;
    std::vector<std::vector<std::string>> listPathsOf(std::string_view folder,
                                                      std::span<const std::span<const std::string_view>> kinds) const;
    static void logErrors(const ContentErrors& errors);

    struct Key {
        std::type_index type;
        std::string path;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return k.type.hash_code() ^ std::hash<std::string>()(k.path);
        }
    };

    Engine& engine_;
    std::vector<std::filesystem::path> roots_;
    std::unordered_map<Key, std::shared_ptr<Asset>, KeyHash> cache_;
    std::unordered_map<Key, ContentErrors, KeyHash> cachedErrors_;  // what each cached asset loaded with
    std::unordered_set<std::string> loading_;  // templates being built, to catch nesting cycles
    using ServiceSlot<Resources>::setCurrent;
    bool svgSources_ = false;
};

}  // namespace platform
