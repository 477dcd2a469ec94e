// dressup-author: the authoring command. Each subcommand works on a content folder.
//
//   dressup-author validate DIR [COOKED]   load everything under DIR (and the art cooked from it
//                                          into COOKED) and report every problem
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "platform/content_check.h"
#include "platform/engine.h"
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
    for (const ContentError& e : check.errors) std::cout << e.describe() << "\n";
    std::cout << "checked";
    const char* sep = " ";
    for (const auto& kind : check.kinds) {
        std::cout << sep << kind.count << " " << kind.name;
        sep = ", ";
    }
    std::cout << ": " << check.errors.size() << (check.errors.size() == 1 ? " problem\n" : " problems\n");
    return check.errors.empty() ? 0 : 1;
}

struct Command {
    const char* name;
    const char* usage;
    std::function<int(const std::vector<std::string>&)> run;
};

const std::vector<Command>& commands() {
    static const std::vector<Command> list = {
        {"validate",
         "validate DIR [COOKED]   load every asset under DIR (and COOKED) and report each problem", validate},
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
