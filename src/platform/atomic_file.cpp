#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

std::string failure(std::string_view step, const std::filesystem::path& path, int err) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(err);
}

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t n = ::write(fd, contents.data(), contents.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(std::size_t(n));
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string& error) {
    std::filesystem::path temp = file;
    temp += ".tmp";

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = failure("cannot create", temp, errno);
        return false;
    }
    bool ok = writeAll(fd, contents);
    if (!ok) error = failure("cannot write", temp, errno);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = failure("cannot sync", temp, errno);
    }
    // Some filesystems only report a failed write when the file is closed.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = failure("cannot close", temp, errno);
    }
    if (ok && std::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        error = failure("cannot rename over", file, errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }

    // Without this the rename may still be only in memory after a power loss.
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        error = failure("cannot open folder", folder, errno);
        return false;
    }
    // A few filesystems cannot sync a folder and say so with EINVAL; the rename stands.
    int synced = ::fsync(dir);
    int syncError = errno;
    ::close(dir);
    if (synced != 0 && syncError != EINVAL) {
        error = failure("cannot sync folder", folder, syncError);
        return false;
    }
    return true;
}

}  // namespace platform
