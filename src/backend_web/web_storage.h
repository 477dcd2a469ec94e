// The save in a browser: the data folder is an IDBFS mount (IndexedDB), read in before the game
// starts (by the page's pre-run, web/index.html) and copied back after each durable write. A copy
// asked for while one runs is made when it ends, so the last write always reaches storage.
#pragma once

namespace backend_web {

// The folder the mount is at; the game's data folder (XDG_DATA_HOME) is pointed there.
constexpr const char* kSaveFolder = "/save";

// Copies the mount's files to IndexedDB now, or after the copy under way.
void syncSaves();

}  // namespace backend_web
