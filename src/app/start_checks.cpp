/*
 * Collects the reasons not to start, the content traps first and then a requested level the
 * catalogue lacks, so one run can report both kinds.
 */
#include "app/start_checks.h"

#include <algorithm>

#include "core/catalogue.h"
#include "flow/content_traps.h"

namespace app {

std::vector<std::string> refusalsAtStart(PlaySession& session, int level) {
    std::vector<std::string> lines;
    platform::ContentErrors traps;
    flow::checkContentTraps(session.resources, traps);
    for (const platform::ContentError& e : traps) lines.push_back(e.describe());
    if (level >= 1) {
        // Load errors are dropped here: a model that does not load leaves `levels` empty, and the
        // level is refused with "it has none".
        platform::ContentErrors ignored;
        auto model = session.resources.load<core::LevelsModel>(core::DataManager::path_DBmodelLevel, &ignored);
        std::vector<int> levels;
        if (model)
            for (const core::LevelInfo& l : model->levelInfos) levels.push_back(l.level);
        // The binary search needs sorted input; the message gains too, as 3, 1, 2 is listed as "1,
        // 2, 3".
        std::sort(levels.begin(), levels.end());
        if (!std::binary_search(levels.begin(), levels.end(), level)) {
            std::string known;
            for (int l : levels) known += (known.empty() ? "" : ", ") + std::to_string(l);
            lines.push_back("--level " + std::to_string(level) + ": the catalogue has no such level (it has " +
                            (known.empty() ? std::string("none") : known) + "); the save is left as it was");
        }
    }
    return lines;
}

}  // namespace app
