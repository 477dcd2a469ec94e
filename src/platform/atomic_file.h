// Replacing a file so that a crash or power loss at any moment leaves either the old contents or
// the new ones, never a mix: write a temporary file beside it, sync it, rename it over the file
// (atomic on POSIX filesystems), then sync the folder so the rename itself is on disk.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Writes `contents` to `file` through `<file>.tmp`. On failure `error` names the step, the path
// and the system's reason, and the temporary is gone; the file is as it was unless only the last
// step (syncing the folder) failed.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string& error);

}  // namespace platform
