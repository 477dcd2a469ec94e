// dressup-author: the authoring command. Each subcommand works on a content folder.
//
//   dressup-author validate DIR [COOKED]   load everything under DIR (and the art cooked from it
//                                          into COOKED) and report every problem
//   dressup-author GenerateLevel DIR        and the other catalogue actions: they rewrite the
//                                          catalogue assets under DIR (see `help`)
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "core/catalogue.h"
#include "core/game_manager.h"
#include "platform/content_check.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {

using namespace platform;

int validate(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) {
        std::cerr << "usage: dressup-author validate DIR [COOKED]\n";
        return 2;
    }
    app::registerGameComponents();
    Engine engine;
    Resources resources(engine, std::vector<std::filesystem::path>(args.begin(), args.end()));
    ContentCheck check = checkContent(resources);
    for (const std::string& line : reportLines(check)) std::cout << line << "\n";
    return check.errors.empty() ? 0 : 1;
}

// The catalogue actions work on the content folder DIR (cooked art, if any, in COOKED).
struct Catalogue {
    Engine engine;
    Resources resources;
    explicit Catalogue(const std::vector<std::string>& args)
        : resources(engine, std::vector<std::filesystem::path>(args.begin(), args.end())) {}

    template <class T>
    std::shared_ptr<T> load(const std::string& path) {
        ContentErrors errors;
        auto asset = resources.load<T>(path, &errors);
        for (const ContentError& e : errors) std::cerr << e.describe() << "\n";
        return std::const_pointer_cast<T>(asset);
    }
    // Writes an asset back where it came from, in the content folder.
    template <class T>
    bool save(const T& asset, const std::string& path) {
        const auto file =
            resources.roots().front() / (path + std::string(platform::AssetKind<T>::extensions[0]));
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << writeJson(asset.toJson());
        if (!out)
            std::cerr << "cannot write " << file.string() << "\n";
        else
            std::cout << "wrote " << file.string() << "\n";
        return bool(out);
    }
};

constexpr const char* kConfigsModel = "ScriptableObject/ConfigsModel";

int catalogueAction(const std::vector<std::string>& args, const std::string& action) {
    if (args.empty() || args.size() > 2) {
        std::cerr << "usage: dressup-author " << action << " DIR [COOKED]\n";
        return 2;
    }
    app::registerGameComponents();
    Catalogue c(args);
    if (action == "SaveDBLevelModels") return core::LevelsModel::SaveDBLevelModels(c.resources) ? 0 : 1;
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
        return c.save(*model, core::DataManager::path_DBmodelLevel) ? 0 : 1;
    }
    auto configs = c.load<core::ConfigsModel>(kConfigsModel);
    if (!configs) return 1;
    if (action == "GeneratePageController")
        configs->GeneratePageController(c.resources);
    else
        configs->GetSpr_SlotItems(c.resources);
    return c.save(*configs, kConfigsModel) ? 0 : 1;
}

struct Command {
    const char* name;
    const char* usage;
    std::function<int(const std::vector<std::string>&)> run;
};

const std::vector<Command>& commands() {
    static const std::vector<Command> list = {
        {"validate",
         "validate DIR [COOKED]         load every asset under DIR (and COOKED) and report each problem",
         validate},
        {"GenerateLevel", "GenerateLevel DIR             the catalogue: 99 fresh levels numbered 1 to 99",
         [](const auto& a) { return catalogueAction(a, "GenerateLevel"); }},
        {"GenerateLevelPrefab",
         "GenerateLevelPrefab DIR       the catalogue's level templates: all under Levels/",
         [](const auto& a) { return catalogueAction(a, "GenerateLevelPrefab"); }},
        {"GeneratePageController",
         "GeneratePageController DIR    the page templates: all under book/ClothPage/",
         [](const auto& a) { return catalogueAction(a, "GeneratePageController"); }},
        {"GetSpr_SlotItems", "GetSpr_SlotItems DIR COOKED   the picture lists from _Icons/01.Character/",
         [](const auto& a) { return catalogueAction(a, "GetSpr_SlotItems"); }},
        {"SaveDBLevelModels", "SaveDBLevelModels DIR         export the catalogue as one line of JSON",
         [](const auto& a) { return catalogueAction(a, "SaveDBLevelModels"); }},
    };
    return list;
}

int usage(std::FILE* to) {
    std::fprintf(to, "usage: dressup-author COMMAND ARGS...\n\ncommands:\n");
    for (const Command& c : commands()) std::fprintf(to, "  %s\n", c.usage);
    return to == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage(stderr);
    const std::string name = argv[1];
    if (name == "--help" || name == "help") return usage(stdout);
    for (const Command& c : commands())
        if (name == c.name) return c.run(std::vector<std::string>(argv + 2, argv + argc));
    std::fprintf(stderr, "dressup-author: unknown command '%s'\n", name.c_str());
    return usage(stderr);
}
