// Replacing a file so that a crash or power loss at any moment leaves either the old contents or
// the new ones, never a mix: write a temporary file beside it, sync it, rename it over the file
// (atomic on POSIX filesystems), then sync the folder so the rename itself is on disk.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Reads a file the game keeps for itself (settings, the device id) into `text`: only a regular file,
// never through a symbolic link, so a FIFO or a link to /dev/zero planted in its place neither
// hangs nor fills memory. 0 on success, else the reason as an errno: ENOENT when there is none,
// ELOOP for a link, EINVAL for what is not a regular file, EFBIG past `limit` bytes.
int readStoredFile(const std::filesystem::path& file, std::string& text, std::size_t limit = 16u << 20);
// The reason readStoredFile gave, for a message.
std::string storedFileProblem(int err);

// Writes `contents` to `file` through `<file>.tmp`, which is made afresh (a link or anything else
// left under that name is never written through). On failure `error` names the step, the path
// and the system's reason, and the temporary is gone; the file is as it was unless only the last
// step (syncing the folder) failed.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string& error);

}  // namespace platform
