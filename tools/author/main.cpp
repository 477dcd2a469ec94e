// dressup-author: the authoring command. Each subcommand works on a content folder.
//
//   dressup-author validate DIR [COOKED]   load everything under DIR (and the art cooked from it
//                                          into COOKED) and report every problem
//   dressup-author GenerateLevel DIR        and the other catalogue actions: they rewrite the
//                                          catalogue assets under DIR only with --force, keep a
//                                          backup, and validate what they leave (see `help`)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "app/game_runner.h"
#include "app/text_fit_check.h"
#include "author/authored_json.h"
#include "core/catalogue.h"
#include "core/game_manager.h"
#include "platform/util/atomic_file.h"
#include "platform/content/content_check.h"
#include "platform/scene/engine.h"
#include "platform/util/json.h"
#include "platform/util/log.h"
#include "platform/assets/resources.h"

namespace {

using namespace platform;

#ifndef DRESSUP_CONTENT_DIR
#define DRESSUP_CONTENT_DIR ""
#endif
#ifndef DRESSUP_COOKED_DIR
#define DRESSUP_COOKED_DIR ""
#endif

constexpr const char* kValidateUsage =
    "usage: dressup-author validate DIR [COOKED]\n"
    "  Loads every asset under the content folder DIR and reports each problem (file, object, field);\n"
    "  exits 1 when there is any. Sprites come from COOKED, the art the build cooked from DIR; without\n"
    "  it, the build's cooked art when DIR is the content this build cooks, else each SVG source\n"
    "  stands in for the sprite it will become. Changes nothing.\n";

bool isFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// The build's cooked art, when `content` is the folder this build cooks from.
std::string buildsCookedArt(const std::string& content) {
    std::error_code ec;
    if (!isFolder(DRESSUP_COOKED_DIR) || !isFolder(DRESSUP_CONTENT_DIR)) return "";
    return std::filesystem::equivalent(content, DRESSUP_CONTENT_DIR, ec) ? DRESSUP_COOKED_DIR : "";
}

int validateTo(const std::vector<std::string>& args, std::ostream& out);

int validate(const std::vector<std::string>& args) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kValidateUsage;
        return 0;
    }
    if (args.empty() || args.size() > 2) {
        std::cerr << kValidateUsage;
        return 2;
    }
    for (const std::string& folder : args)
        if (!isFolder(folder)) {
            std::cerr << "dressup-author validate: folder not found: " << folder << "\n" << kValidateUsage;
            return 2;
        }
    app::registerGameComponents();
    app::readPicturesForChecks();
    app::registerTextFitCheck(app::kShippedFont);
    return validateTo(args, std::cout);
}

// Checks the content in folders[0] (cooked art in folders[1], if given) and writes the report to `out`.
int validateTo(const std::vector<std::string>& args, std::ostream& out) {
    Engine engine;
    std::vector<std::filesystem::path> roots{args[0]};
    const std::string cooked = args.size() > 1 ? args[1] : buildsCookedArt(args[0]);
    if (!cooked.empty()) roots.emplace_back(cooked);
    Resources resources(engine, roots);
    if (cooked.empty()) {
        resources.acceptSvgSources();
        out << "sprites: the SVG sources in " << args[0] << " (no cooked art given)\n";
    } else {
        out << "sprites: the cooked art in " << cooked << "\n";
    }
    ContentCheck check = checkContent(resources);
    for (const std::string& line : reportLines(check)) out << line << "\n";
    return check.errors.empty() ? 0 : 1;
}

// The content folder DIR (cooked art, if any, in COOKED) and what the action asked for.
struct Request {
    std::vector<std::string> folders;
    bool force = false;
};

// The catalogue actions work on the content folder and its cooked art.
struct Catalogue {
    Engine engine;
    Resources resources;
    bool failed = false;  // a problem was reported while the action ran
    explicit Catalogue(const Request& r)
        : resources(engine, std::vector<std::filesystem::path>(r.folders.begin(), r.folders.end())) {
        // Without cooked art, each SVG source stands in for the sprite it cooks to.
        if (r.folders.size() == 1) resources.acceptSvgSources();
    }

    template <class T>
    std::shared_ptr<T> load(const std::string& path) {
        ContentErrors errors;
        auto asset = resources.load<T>(path, &errors);
        for (const ContentError& e : errors) std::cerr << e.describe() << "\n";
        failed = failed || !errors.empty();
        return std::const_pointer_cast<T>(asset);
    }
    template <class T>
    std::filesystem::path fileOf(const std::string& path) const {
        return resources.roots().front() / (path + std::string(platform::AssetKind<T>::extensions[0]));
    }
};

std::string readText(const std::filesystem::path& file) {
    std::string text;
    platform::readContentFile(file, text);
    return text;
}

// Writes `value` over `file` only when it changes it and only with --force, keeping what was
// there beside it (FILE.bak, or the first free FILE.bak.N). Returns false when nothing was written
// because it was not allowed or failed.
bool replaceFile(const std::filesystem::path& file, const Json& value, const Request& request) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    const std::string before = exists ? readText(file) : std::string();
    std::string after;
    if (exists) {
        std::string why;
        const std::optional<Json> was = platform::parseJson(before, why);
        author::AuthoredStyle style;
        style.inlineLists = std::regex_search(before, std::regex(R"(\[[^\]\s])"));
        author::writeAuthored(value, was ? &*was : nullptr, style, after, 0);
        after += "\n";
    } else {
        after = writeJson(value);
    }
    if (exists && after == before) {
        std::cerr << "unchanged: " << file.string() << "\n";
        return true;
    }
    if (exists && !request.force) {
        std::cerr << "not written: " << file.string()
                  << " exists and would change; run again with --force to replace it (a backup is kept)\n";
        return false;
    }
    if (exists) {
        std::filesystem::path backup = file.string() + ".bak";
        for (int n = 1; std::filesystem::exists(backup, ec); ++n) backup = file.string() + ".bak." + std::to_string(n);
        std::filesystem::copy_file(file, backup, ec);
        if (ec) {
            std::cerr << "not written: cannot keep a backup of " << file.string() << " (" << ec.message() << ")\n";
            return false;
        }
        std::cerr << "kept the old file as " << backup.string() << "\n";
    }
    std::string error;
    if (!platform::writeFileAtomically(file, after, error)) {
        std::cerr << "cannot write " << file.string() << ": " << error << "\n";
        return false;
    }
    std::cerr << "wrote " << file.string() << "\n";
    return true;
}

constexpr const char* kConfigsModel = "ScriptableObject/ConfigsModel";

int catalogueAction(std::vector<std::string> args, const std::string& action) {
    Request request;
    for (const std::string& a : args) {
        if (a == "--force")
            request.force = true;
        else
            request.folders.push_back(a);
    }
    if (request.folders.empty() || request.folders.size() > 2) {
        std::cerr << "usage: dressup-author " << action << " DIR [COOKED] [--force]\n";
        return 2;
    }
    for (const std::string& folder : request.folders)
        if (!isFolder(folder)) {
            std::cerr << "dressup-author " << action << ": folder not found: " << folder << "\n";
            return 2;
        }
    // Like validate: this build's cooked art when DIR is the content it cooks.
    if (request.folders.size() == 1) {
        const std::string cooked = buildsCookedArt(request.folders[0]);
        if (!cooked.empty()) request.folders.push_back(cooked);
    }
    app::registerGameComponents();
    bool ok = true;
    {
        LogCapture logged;
        Catalogue c(request);
        if (action == "SaveDBLevelModels") {
            // The export goes to the data folder and, alone, to standard output.
            auto model = c.load<core::LevelsModel>(core::DataManager::path_DBmodelLevel);
            if (!model || !core::DataManager::SaveDB_Level(*model)) return 1;
            std::cout << model->toJson().dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
            return c.failed || logged.contains("", LogLevel::Error) ? 1 : 0;
        }
        Json result;
        std::filesystem::path file;
        if (action == "GenerateLevel" || action == "GenerateLevelPrefab") {
            auto model = c.load<core::LevelsModel>(core::DataManager::path_DBmodelLevel);
            if (!model) return 1;
            if (action == "GenerateLevel") {
                // The manager's action, on the catalogue it would hold.
                Object& o = c.engine.createObjectIn(c.engine.templateScene(), "GameManager");
                auto& manager = o.addComponent<core::GameManager>();
                manager.levelsModel = model;
                manager.GenerateLevel();
            } else {
                model->GenerateLevelPrefab(c.resources);
            }
            result = model->toJson();
            file = c.fileOf<core::LevelsModel>(core::DataManager::path_DBmodelLevel);
        } else {
            auto configs = c.load<core::ConfigsModel>(kConfigsModel);
            if (!configs) return 1;
            if (action == "GeneratePageController")
                configs->GeneratePageController(c.resources);
            else
                configs->GetSpr_SlotItems(c.resources);
            result = configs->toJson();
            file = c.fileOf<core::ConfigsModel>(kConfigsModel);
        }
        if (c.failed || logged.contains("", LogLevel::Error)) {
            std::cerr << action << " reported problems: nothing written\n";
            return 1;
        }
        ok = replaceFile(file, result, request);
    }
    if (!ok) return 1;
    // What the action left must still be content the game can play.
    std::cerr << "validating the result:\n";
    return validateTo(request.folders, std::cerr);
}

struct Command {
    const char* name;
    const char* usage;
    std::function<int(const std::vector<std::string>&)> run;
};

const std::vector<Command>& commands() {
    static const std::vector<Command> list = {
        {"validate",
         "validate DIR [COOKED]                  reports every problem of the content in DIR; changes nothing",
         validate},
        {"GenerateLevel",
         "GenerateLevel DIR [--force]            replaces the catalogue's levels with 99 empty ones (rewrites "
         "ScriptableObject/LevelsModel)",
         [](const auto& a) { return catalogueAction(a, "GenerateLevel"); }},
        {"GenerateLevelPrefab",
         "GenerateLevelPrefab DIR [--force]      lists every template under Levels/ as the catalogue's level "
         "templates (rewrites ScriptableObject/LevelsModel)",
         [](const auto& a) { return catalogueAction(a, "GenerateLevelPrefab"); }},
        {"GeneratePageController",
         "GeneratePageController DIR [--force]   lists every page under book/ClothPage/ in the asset lookup "
         "(rewrites ScriptableObject/ConfigsModel)",
         [](const auto& a) { return catalogueAction(a, "GeneratePageController"); }},
        {"GetSpr_SlotItems",
         "GetSpr_SlotItems DIR [--force]         lists the icons of _Icons/01.Character/ in the asset lookup "
         "(rewrites ScriptableObject/ConfigsModel)",
         [](const auto& a) { return catalogueAction(a, "GetSpr_SlotItems"); }},
        {"SaveDBLevelModels",
         "SaveDBLevelModels DIR                  prints the catalogue as one line of JSON and exports it to the "
         "data folder's Resources/GameSaved/LevelConfigs.txt; changes no content",
         [](const auto& a) { return catalogueAction(a, "SaveDBLevelModels"); }},
    };
    return list;
}

int usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: dressup-author COMMAND ARGS...\n\n"
                 "Commands that rewrite a content file write nothing over it unless --force is given, keep the\n"
                 "old file as FILE.bak, and validate the result (exit 1 on problems).\n\ncommands:\n");
    for (const Command& c : commands()) std::fprintf(to, "  %s\n", c.usage);
    return to == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Standard output carries reports and exports; the log goes to standard error.
    platform::setConsoleToStderr(true);
    if (argc < 2) return usage(stderr);
    const std::string name = argv[1];
    if (name == "--help" || name == "help") return usage(stdout);
    for (const Command& c : commands())
        if (name == c.name) return c.run(std::vector<std::string>(argv + 2, argv + argc));
    std::fprintf(stderr, "dressup-author: unknown command '%s'\n", name.c_str());
    return usage(stderr);
}
