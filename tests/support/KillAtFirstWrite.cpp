// Loaded into the real program (LD_PRELOAD) by the tests of a save cut short: the first write to
// the file that VELVOR_TEST_KILL_AT_WRITE names (its canonical path) puts down the first half of
// its bytes (of all its parts, for a write of parts), and the process is killed with SIGKILL at
// once, as a crash, the out-of-memory killer or `kill -9` would end it in the middle of the write.
// Every other write goes on as ever.
// Both names of each positioned write (of one array and of parts) are defined below, so neither may
// stand for the other.
#undef _FILE_OFFSET_BITS
#include <sys/syscall.h>
#include <sys/uio.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

bool isWatched(int fd)
{
    const char *watched = std::getenv("VELVOR_TEST_KILL_AT_WRITE");
    if (!watched || !*watched)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length < 0)
        return false;
    path[length] = '\0';
    return std::strcmp(path, watched) == 0;
}

[[noreturn]] void writeHalfAndDie(int fd, const void *bytes, size_t count, off_t offset, bool positioned)
{
    if (positioned)
        ::syscall(SYS_pwrite64, fd, bytes, count / 2, offset);
    else
        ::syscall(SYS_write, fd, bytes, count / 2);
    ::kill(::getpid(), SIGKILL);
    for (;;)
        ::pause();
}

// The first half of the bytes of the parts, as a write of parts puts them down, then the kill.
[[noreturn]] void writeHalfOfPartsAndDie(int fd, const iovec *parts, int count, off_t offset)
{
    size_t total = 0;
    for (int i = 0; i < count; ++i)
        total += parts[i].iov_len;
    for (size_t left = total / 2; left > 0 && count > 0; ++parts, --count) {
        const size_t taken = parts->iov_len < left ? parts->iov_len : left;
        ::syscall(SYS_pwrite64, fd, parts->iov_base, taken, offset);
        offset += off_t(taken);
        left -= taken;
    }
    ::kill(::getpid(), SIGKILL);
    for (;;)
        ::pause();
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) ssize_t write(int fd, const void *bytes, size_t count)
{
    if (count > 1 && isWatched(fd))
        writeHalfAndDie(fd, bytes, count, 0, false);
    return ::syscall(SYS_write, fd, bytes, count);
}

__attribute__((visibility("default"))) ssize_t pwrite(int fd, const void *bytes, size_t count, off_t offset)
{
    if (count > 1 && isWatched(fd))
        writeHalfAndDie(fd, bytes, count, offset, true);
    return ::syscall(SYS_pwrite64, fd, bytes, count, offset);
}

__attribute__((visibility("default"))) ssize_t pwrite64(int fd, const void *bytes, size_t count, off_t offset)
{
    return pwrite(fd, bytes, count, offset);
}

__attribute__((visibility("default"))) ssize_t pwritev(int fd, const iovec *parts, int count, off_t offset)
{
    size_t total = 0;
    for (int i = 0; i < count; ++i)
        total += parts[i].iov_len;
    if (total > 1 && isWatched(fd))
        writeHalfOfPartsAndDie(fd, parts, count, offset);
    return ::syscall(SYS_pwritev, fd, parts, count, long(offset), long(uint64_t(offset) >> 32));
}

__attribute__((visibility("default"))) ssize_t pwritev64(int fd, const iovec *parts, int count, off_t offset)
{
    return pwritev(fd, parts, count, offset);
}

} // extern "C"
