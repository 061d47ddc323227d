/*
 * Writes a text to a file or to standard output and reports failure as a message. A new name or a
 * regular file is written under a temporary name and renamed over the target, so a failed write
 * leaves the old file as it was. Other targets, such as links, devices and pipes, are opened and
 * written in place.
 */
#include "app/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace bramko {

namespace {

std::string osError() { return std::strerror(errno); }

// write may take just part of the text, say 4 bytes of 10, so the loop goes on from `done`. A
// result of 0 counts as failure, which keeps the loop from spinning.
bool writeAll(int fd, std::string_view text) {
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

bool writeStraight(const std::string& target, std::string_view text, std::string& error) {
    int fd;
    do fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = "cannot open " + target + ": " + osError();
        return false;
    }
    bool ok = writeAll(fd, text);
    if (!ok) error = "cannot write " + target + ": " + osError();
    if (::close(fd) != 0 && errno != EINTR && ok) {
        error = "cannot write " + target + ": " + osError();
        ok = false;
    }
    return ok;
}

// mkstemp makes the temporary name with O_EXCL, so nothing planted beside the target is followed.
bool replaceAtomically(const std::string& target, std::string_view text, std::string& error) {
    std::string tmp = target + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        error = "cannot write beside " + target + ": " + osError();
        return false;
    }
    ::fchmod(fd, 0644);
    // Synced before the rename, so the target's name does not come to stand for data that has not
    // reached the disk.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) error = "cannot write " + tmp + ": " + osError();
    if (::close(fd) != 0 && errno != EINTR && ok) {
        error = "cannot write " + tmp + ": " + osError();
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        error = "cannot replace " + target + ": " + osError();
        ok = false;
    }
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

}  // namespace

bool writeOutputFile(const std::string& target, std::string_view text, std::string& error) {
    if (target == "-") {
        // write goes round stdio's buffer, so text printed earlier must be flushed to come out
        // first.
        std::fflush(stdout);
        if (writeAll(STDOUT_FILENO, text)) return true;
        error = "cannot write to standard output: " + osError();
        return false;
    }
    struct stat st {};
    // lstat looks at a link itself, so a link goes to writeStraight and stays a link; a rename
    // would replace it.
    if (::lstat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            error = "cannot write " + target + ": " + osError();
            return false;
        }
        return replaceAtomically(target, text, error);
    }
    if (S_ISREG(st.st_mode)) return replaceAtomically(target, text, error);
    if (S_ISDIR(st.st_mode)) {
        error = "cannot write " + target + ": it is a folder";
        return false;
    }
    return writeStraight(target, text, error);
}

}  // namespace bramko
