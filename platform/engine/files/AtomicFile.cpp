/*
 * Writes a whole file through a temporary one, so that the target path is touched only by the
 * final rename; a failure before that removes the temporary file.
 */
#include "engine/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            // A signal may interrupt the call before any byte is written, so it is repeated. A
            // short write continues after the bytes already taken.
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const void* data, size_t size, mode_t mode) {
    std::vector<char> temporary(path.begin(), path.end());
    static const char kSuffix[] = ".tmp.XXXXXX";
    temporary.insert(temporary.end(), kSuffix, kSuffix + sizeof kSuffix);  // with the terminating zero

    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        log("AtomicFile: cannot create a temporary file beside %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok =
        ::fchmod(fd, mode) == 0 && writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    // Closing may overwrite errno, so the reason for an earlier failure is kept for the log.
    const int savedErrno = errno;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(temporary.data(), path.c_str()) == 0) return true;

    log("AtomicFile: cannot write %s: %s", path.c_str(), std::strerror(ok ? errno : savedErrno));
    ::unlink(temporary.data());
    return false;
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, mode_t mode) {
    return writeFileAtomically(path, bytes.data(), bytes.size(), mode);
}

}  // namespace engine
