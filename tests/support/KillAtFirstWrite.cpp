// Loaded into the real program (LD_PRELOAD) by the tests of a save cut short: the first write to
// the file that VELVOR_TEST_KILL_AT_WRITE names (its canonical path) puts down the first half of
// its bytes, and the process is killed with SIGKILL at once, as a crash, the out-of-memory killer
// or `kill -9` would end it in the middle of the write. Every other write goes on as ever.
// Both names of the positioned write are defined below, so neither may stand for the other.
#undef _FILE_OFFSET_BITS
#include <sys/syscall.h>

#include <climits>
#include <csignal>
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

} // extern "C"
