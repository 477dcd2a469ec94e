/*
 * Copies the file system to IndexedDB, one copy at a time, with the state kept on Module between
 * calls.
 */
#include "backend_web/web_storage.h"

#include <emscripten.h>

namespace backend_web {

namespace {

EM_JS(void, syncToIndexedDb, (), {
    if (typeof FS === "undefined" || !FS.syncfs) return;
    if (!Module.dressupSync) {
        Module.dressupSync = function() {
            if (Module.dressupSyncing) {
                // Three requests during one copy set the same flag and lead to a single further
                // copy.
                Module.dressupSyncAgain = true;
                return;
            }
            Module.dressupSyncing = true;
            // false picks the direction: from memory to storage.
            FS.syncfs(false, function(error) {
                if (error) console.warn("dressup: the save did not reach storage: " + error);
                Module.dressupSyncing = false;
                if (Module.dressupSyncAgain) {
                    Module.dressupSyncAgain = false;
                    Module.dressupSync();
                }
            });
        };
    }
    Module.dressupSync();
});

}  // namespace

void syncSaves() {
    syncToIndexedDb();
}

}  // namespace backend_web
