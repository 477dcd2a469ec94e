#include "backend_web/web_storage.h"

#include <emscripten.h>

namespace backend_web {

namespace {

// A page without the save's keeper (opened outside web/index.html) has nothing to copy to.
EM_JS(void, copySave, (), {
    if (window.dressupSave) window.dressupSave.copy();
});

EM_JS(int, copyUnderWay, (), { return window.dressupSave && window.dressupSave.busy() ? 1 : 0; });

EM_JS(void, copySaveAndGoBack, (), {
    if (window.dressupSave) {
        window.dressupSave.leave();
    } else {
        window.history.back();
    }
});

}  // namespace

void syncSaves() {
    copySave();
}

bool savesCopying() {
    return copyUnderWay() != 0;
}

void syncSavesAndLeave() {
    copySaveAndGoBack();
}

}  // namespace backend_web
