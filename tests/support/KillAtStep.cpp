// Loaded into the real program (LD_PRELOAD) by the kill-point tests: every call that changes a
// watched file on disk is a step, numbered from 1 in the order the program makes them: each write
// (write, pwrite, writev, pwritev), fsync and fdatasync, ftruncate, fallocate, rename, unlink, and
// each open that creates or empties a file.
//
// VELVOR_TEST_STEP_WATCH names what is watched, separated by ':': a name ending in '/' is a folder
// and stands for everything in it; any other name is a file, and stands for the file, the
// temporaries a save makes beside it ("." + its name + "."), and a sync of its folder.
// VELVOR_TEST_STEP_LOG names a file that gets one line a step: its number, its kind and its file.
// VELVOR_TEST_KILL_AT_STEP=k ends the process with SIGKILL at step k, as a crash, the out-of-memory
// killer or `kill -9` would: a write puts down the first half of its bytes first (a write cut
// short), any other step is not made.
#undef _FILE_OFFSET_BITS
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/uio.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

enum class StepKind { Write, Sync, Truncate, Allocate, Rename, Unlink, Create };

const char *kindName(StepKind kind)
{
    switch (kind) {
    case StepKind::Write:
        return "write";
    case StepKind::Sync:
        return "fsync";
    case StepKind::Truncate:
        return "ftruncate";
    case StepKind::Allocate:
        return "fallocate";
    case StepKind::Rename:
        return "rename";
    case StepKind::Unlink:
        return "unlink";
    case StepKind::Create:
        return "create";
    }
    return "?";
}

std::atomic<long> stepsTaken{0};

bool startsWith(const char *text, const char *prefix, size_t length)
{
    return std::strncmp(text, prefix, length) == 0;
}

// Whether one watched name (Length bytes of Entry) covers Path for a step of this kind.
bool entryCovers(const char *entry, size_t length, const char *path, StepKind kind)
{
    if (length == 0)
        return false;
    if (entry[length - 1] == '/')
        return startsWith(path, entry, length) || (std::strlen(path) == length - 1 && startsWith(path, entry, length - 1));
    if (std::strlen(path) == length && startsWith(path, entry, length))
        return true;
    const char *slash = static_cast<const char *>(::memrchr(entry, '/', length));
    if (!slash)
        return false;
    const size_t folderLength = size_t(slash - entry);
    if (!startsWith(path, entry, folderLength))
        return false;
    if (path[folderLength] == '\0')
        return kind == StepKind::Sync; // the folder itself, synced after a rename
    if (path[folderLength] != '/' || path[folderLength + 1] != '.')
        return false;
    // A save's temporary: "." + the file's name + ".".
    const char *name = slash + 1;
    const size_t nameLength = length - folderLength - 1;
    const char *candidate = path + folderLength + 2;
    return startsWith(candidate, name, nameLength) && candidate[nameLength] == '.';
}

bool isWatchedPath(const char *path, StepKind kind)
{
    const char *watch = std::getenv("VELVOR_TEST_STEP_WATCH");
    if (!watch || !*watch || !path || path[0] != '/')
        return false;
    for (const char *entry = watch; *entry;) {
        const char *end = std::strchr(entry, ':');
        const size_t length = end ? size_t(end - entry) : std::strlen(entry);
        if (entryCovers(entry, length, path, kind))
            return true;
        if (!end)
            break;
        entry = end + 1;
    }
    return false;
}

bool pathOfDescriptor(int fd, char *path, size_t size)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, path, size - 1);
    if (length < 0)
        return false;
    path[length] = '\0';
    return true;
}

bool isWatchedDescriptor(int fd, StepKind kind, char *path, size_t size)
{
    const char *watch = std::getenv("VELVOR_TEST_STEP_WATCH");
    return watch && *watch && pathOfDescriptor(fd, path, size) && isWatchedPath(path, kind);
}

void logStep(long number, StepKind kind, const char *path)
{
    const char *log = std::getenv("VELVOR_TEST_STEP_LOG");
    if (!log || !*log)
        return;
    char line[PATH_MAX + 64];
    const int length = std::snprintf(line, sizeof line, "%ld %s %s\n", number, kindName(kind), path);
    const long fd = ::syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    ::syscall(SYS_write, fd, line, size_t(length));
    ::syscall(SYS_close, fd);
}

// Counts the step; true when the process is to end at it.
bool stepEnds(StepKind kind, const char *path)
{
    const long number = ++stepsTaken;
    logStep(number, kind, path);
    const char *killAt = std::getenv("VELVOR_TEST_KILL_AT_STEP");
    return killAt && *killAt && std::atol(killAt) == number;
}

[[noreturn]] void die()
{
    ::kill(::getpid(), SIGKILL);
    for (;;)
        ::pause();
}

bool fdStepEnds(int fd, StepKind kind)
{
    char path[PATH_MAX];
    return isWatchedDescriptor(fd, kind, path, sizeof path) && stepEnds(kind, path);
}

bool pathStepEnds(const char *path, StepKind kind)
{
    return isWatchedPath(path, kind) && stepEnds(kind, path);
}

// The first half of the bytes of the parts, as a write of parts puts them down.
void writeHalfOfParts(int fd, const iovec *parts, int count, off_t offset, bool positioned)
{
    size_t total = 0;
    for (int i = 0; i < count; ++i)
        total += parts[i].iov_len;
    for (size_t left = total / 2; left > 0 && count > 0; ++parts, --count) {
        const size_t taken = parts->iov_len < left ? parts->iov_len : left;
        if (positioned)
            ::syscall(SYS_pwrite64, fd, parts->iov_base, taken, offset);
        else
            ::syscall(SYS_write, fd, parts->iov_base, taken);
        offset += off_t(taken);
        left -= taken;
    }
}

bool createsOrEmpties(int flags)
{
    return (flags & (O_CREAT | O_TRUNC)) != 0;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) ssize_t write(int fd, const void *bytes, size_t count)
{
    if (fdStepEnds(fd, StepKind::Write)) {
        ::syscall(SYS_write, fd, bytes, count / 2);
        die();
    }
    return ::syscall(SYS_write, fd, bytes, count);
}

__attribute__((visibility("default"))) ssize_t pwrite(int fd, const void *bytes, size_t count, off_t offset)
{
    if (fdStepEnds(fd, StepKind::Write)) {
        ::syscall(SYS_pwrite64, fd, bytes, count / 2, offset);
        die();
    }
    return ::syscall(SYS_pwrite64, fd, bytes, count, offset);
}

__attribute__((visibility("default"))) ssize_t pwrite64(int fd, const void *bytes, size_t count, off_t offset)
{
    return pwrite(fd, bytes, count, offset);
}

__attribute__((visibility("default"))) ssize_t writev(int fd, const iovec *parts, int count)
{
    if (fdStepEnds(fd, StepKind::Write)) {
        writeHalfOfParts(fd, parts, count, 0, false);
        die();
    }
    return ::syscall(SYS_writev, fd, parts, count);
}

__attribute__((visibility("default"))) ssize_t pwritev(int fd, const iovec *parts, int count, off_t offset)
{
    if (fdStepEnds(fd, StepKind::Write)) {
        writeHalfOfParts(fd, parts, count, offset, true);
        die();
    }
    return ::syscall(SYS_pwritev, fd, parts, count, long(offset), long(uint64_t(offset) >> 32));
}

__attribute__((visibility("default"))) ssize_t pwritev64(int fd, const iovec *parts, int count, off_t offset)
{
    return pwritev(fd, parts, count, offset);
}

__attribute__((visibility("default"))) int fsync(int fd)
{
    if (fdStepEnds(fd, StepKind::Sync))
        die();
    return int(::syscall(SYS_fsync, fd));
}

__attribute__((visibility("default"))) int fdatasync(int fd)
{
    if (fdStepEnds(fd, StepKind::Sync))
        die();
    return int(::syscall(SYS_fdatasync, fd));
}

__attribute__((visibility("default"))) int ftruncate(int fd, off_t length)
{
    if (fdStepEnds(fd, StepKind::Truncate))
        die();
    return int(::syscall(SYS_ftruncate, fd, length));
}

__attribute__((visibility("default"))) int ftruncate64(int fd, off_t length)
{
    return ftruncate(fd, length);
}

__attribute__((visibility("default"))) int fallocate(int fd, int mode, off_t offset, off_t length)
{
    if (fdStepEnds(fd, StepKind::Allocate))
        die();
    return int(::syscall(SYS_fallocate, fd, mode, offset, length));
}

__attribute__((visibility("default"))) int fallocate64(int fd, int mode, off_t offset, off_t length)
{
    return fallocate(fd, mode, offset, length);
}

__attribute__((visibility("default"))) int renameat2(int fromFolder, const char *from, int toFolder, const char *to,
                                                     unsigned int flags)
{
    if ((isWatchedPath(from, StepKind::Rename) || isWatchedPath(to, StepKind::Rename)) && stepEnds(StepKind::Rename, to))
        die();
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

__attribute__((visibility("default"))) int rename(const char *from, const char *to)
{
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0);
}

__attribute__((visibility("default"))) int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    return renameat2(fromFolder, from, toFolder, to, 0);
}

__attribute__((visibility("default"))) int unlink(const char *path)
{
    if (pathStepEnds(path, StepKind::Unlink))
        die();
    return int(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}

__attribute__((visibility("default"))) int unlinkat(int folder, const char *path, int flags)
{
    if (pathStepEnds(path, StepKind::Unlink))
        die();
    return int(::syscall(SYS_unlinkat, folder, path, flags));
}

// The mode that an open creating a file passes after its flags, into Mode.
#define KILL_AT_STEP_TAKE_MODE(flags, mode)                                                                            \
    mode_t mode = 0;                                                                                                   \
    if ((flags) & (O_CREAT | O_TMPFILE)) {                                                                             \
        va_list arguments;                                                                                             \
        va_start(arguments, flags);                                                                                    \
        mode = mode_t(va_arg(arguments, unsigned int));                                                                \
        va_end(arguments);                                                                                             \
    }

__attribute__((visibility("default"))) int openat(int folder, const char *path, int flags, ...)
{
    KILL_AT_STEP_TAKE_MODE(flags, mode)
    if (createsOrEmpties(flags) && pathStepEnds(path, StepKind::Create))
        die();
    return int(::syscall(SYS_openat, folder, path, flags, mode));
}

__attribute__((visibility("default"))) int openat64(int folder, const char *path, int flags, ...)
{
    KILL_AT_STEP_TAKE_MODE(flags, mode)
    return openat(folder, path, flags, mode);
}

__attribute__((visibility("default"))) int open(const char *path, int flags, ...)
{
    KILL_AT_STEP_TAKE_MODE(flags, mode)
    return openat(AT_FDCWD, path, flags, mode);
}

__attribute__((visibility("default"))) int open64(const char *path, int flags, ...)
{
    KILL_AT_STEP_TAKE_MODE(flags, mode)
    return openat(AT_FDCWD, path, flags, mode);
}

} // extern "C"
