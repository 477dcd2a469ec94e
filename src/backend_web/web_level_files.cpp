#include "backend_web/web_level_files.h"

#include <emscripten.h>

namespace backend_web {
namespace {

// A page without the packages' keeper (a page of tests, say) has every file in the start.
EM_JS(int, packageArrived, (int level), {
    return !window.dressupPackages || window.dressupPackages.levelArrived(level) ? 1 : 0;
});
EM_JS(int, packagesArrived, (), { return window.dressupPackages ? window.dressupPackages.count() : 0; });

}  // namespace

bool WebLevelFiles::arrived(int level) const {
    return packageArrived(level) != 0;
}

bool WebLevelFiles::newlyArrived() {
    const int count = packagesArrived();
    if (count == seen_) return false;
    seen_ = count;
    return true;
}

}  // namespace backend_web
