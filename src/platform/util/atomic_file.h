// Replacing a file so that a crash or power loss at any moment leaves either the old contents or
// the new ones, never a mix: write a temporary file beside it, sync it, rename it over the file
// (atomic on POSIX filesystems), then sync the folder so the rename itself is on disk.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The one way the game reads a file, of its own or of its content: only a regular file, so a
// FIFO or a link to /dev/zero planted in its place neither hangs nor fills memory, and never more
// than `limit` bytes. 0 on success, else the reason as an errno: ENOENT when there is none, ELOOP
// for a link (when links are refused), EINVAL for what is not a regular file, EFBIG past `limit`.
struct ReadRules {
    std::size_t limit = 16u << 20;
    // Content may be linked into place; what the game wrote itself never is.
    bool followLinks = false;
    // Reads only the first `limit` bytes of a larger file (a picture's header) instead of failing.
    bool headOnly = false;
};
int readRegularFile(const std::filesystem::path& file, std::string& text, ReadRules rules);

// A file the game keeps for itself (settings, receipts, the store's key, the push token).
int readStoredFile(const std::filesystem::path& file, std::string& text, std::size_t limit = 16u << 20);
// A file of content or one named on the command line (a replay, ad settings).
inline constexpr std::size_t kMaxContentFileBytes = 64u << 20;
int readContentFile(const std::filesystem::path& file, std::string& text,
                    std::size_t limit = kMaxContentFileBytes);
// The reason either reader gave, for a message.
std::string storedFileProblem(int err);

// Moves `file` (or the link or whatever holds its name) to the first free `<file>.unreadable-<n>`,
// never over an earlier one: each may hold something a player lost. Returns where it went, or
// nothing with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error);

// Writes `contents` to `file` through `<file>.tmp`, which is made afresh (a link or anything else
// left under that name is never written through). On failure `error` names the step, the path
// and the system's reason, and the temporary is gone; the file is as it was unless only the last
// step (syncing the folder) failed.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string& error);

}  // namespace platform
