// The save in a browser: the data folder is an IDBFS mount (IndexedDB), read in before the game
// starts and copied back after each durable write by the page (web/page.js), which also decides
// whether this tab may write it at all (one tab owns the save) and tells the player when it cannot.
#pragma once

namespace backend_web {

// The folder the mount is at; the game's data folder (XDG_DATA_HOME) is pointed there.
constexpr const char* kSaveFolder = "/save";

// Copies the mount's files to IndexedDB now, or after the copy under way.
void syncSaves();
// True while a copy has not landed yet.
bool savesCopying();
// Copies the save, then lets the browser go back from the game's page.
void syncSavesAndLeave();

}  // namespace backend_web
