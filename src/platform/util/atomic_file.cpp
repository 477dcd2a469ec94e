#include "platform/util/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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

int readRegularFile(const std::filesystem::path& file, std::string& text, ReadRules rules) {
    text.clear();
    // Non-blocking so that opening a FIFO does not wait for a writer; it is refused below anyway.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (rules.followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) return errno;
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = EINVAL;
    else if (std::uint64_t(st.st_size) > rules.limit && !rules.headOnly)
        err = EFBIG;
    char buffer[8192];
    while (err == 0 && text.size() < rules.limit) {
        const std::size_t want = std::min(sizeof buffer, rules.limit - text.size() + (rules.headOnly ? 0 : 1));
        ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        if (text.size() + std::size_t(n) > rules.limit) err = EFBIG;  // it grew while being read
        else text.append(buffer, std::size_t(n));
    }
    // A file that grew to exactly the limit while being read and goes on is caught here.
    if (err == 0 && !rules.headOnly && text.size() == rules.limit) {
        char one;
        if (::read(fd, &one, 1) > 0) err = EFBIG;
    }
    ::close(fd);
    if (err != 0) text.clear();
    return err;
}

int readStoredFile(const std::filesystem::path& file, std::string& text, std::size_t limit) {
    return readRegularFile(file, text, {limit, false, false});
}

int readContentFile(const std::filesystem::path& file, std::string& text, std::size_t limit) {
    return readRegularFile(file, text, {limit, true, false});
}

std::string storedFileProblem(int err) {
    switch (err) {
        case ELOOP:
            return "is a symbolic link, not a file the game wrote";
        case EINVAL:
            return "is not a regular file";
        case EFBIG:
            return "is larger than any file the game writes";
        default:
            return std::string("cannot be read: ") + std::strerror(err);
    }
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".unreadable-" + std::to_string(n);
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (errno != ENOENT) return error = failure("cannot look at", aside, errno), std::nullopt;
        if (std::rename(file.c_str(), aside.c_str()) != 0)
            return error = failure("cannot move aside", file, errno), std::nullopt;
        return aside;
    }
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string& error) {
    std::filesystem::path temp = file;
    temp += ".tmp";

    // A temporary left by a crash goes; whatever else holds the name (a planted link to another
    // file) is removed, not written through: O_EXCL creates a new file or fails.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        error = failure("cannot remove the old", temp, errno);
        return false;
    }
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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
