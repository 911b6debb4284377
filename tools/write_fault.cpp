// Preloaded into the game (LD_PRELOAD) to stop it at one chosen disk write,
// for the kill and failure sweeps of the save. Every write to a regular file,
// file sync and truncation counts; at the BEARSIM_FAULT_AT-th one it acts as
// BEARSIM_FAULT_MODE says:
//   kill-before  SIGKILL before the call reaches the disk
//   kill-after   SIGKILL right after it returned
//   fail         the call fails with EIO and the game goes on
// With BEARSIM_FAULT_COUNT=FILE the number of calls seen is written there when
// the process exits normally.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum class Mode { KillBefore, KillAfter, Fail };

long calls = 0;
long faultAt = -1;
Mode mode = Mode::KillBefore;

void ReadSettings() {
    static bool read = false;
    if (read) return;
    read = true;
    if (const char* at = std::getenv("BEARSIM_FAULT_AT")) faultAt = std::atol(at);
    if (const char* m = std::getenv("BEARSIM_FAULT_MODE")) {
        if (std::strcmp(m, "kill-after") == 0) mode = Mode::KillAfter;
        else if (std::strcmp(m, "fail") == 0) mode = Mode::Fail;
    }
}

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void WriteCount() {
    const char* path = std::getenv("BEARSIM_FAULT_COUNT");
    if (!path) return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%ld\n", calls);
    static auto* write_ = Real<ssize_t (*)(int, const void*, size_t)>("write");
    if (write_(fd, text, static_cast<size_t>(n)) != n) {
        // Nothing to do: the count is for the sweep, which says so when missing.
    }
    close(fd);
}

__attribute__((constructor)) void Start() {
    ReadSettings();
    std::atexit(WriteCount);
}

bool RegularFile(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Runs one counted call, with the fault at its turn. Fail returns -1 with errno
// set, like the system call itself would.
template <class R, class Call>
R Counted(Call call) {
    ReadSettings();
    const bool turn = ++calls == faultAt;
    if (turn && mode == Mode::KillBefore) raise(SIGKILL);
    if (turn && mode == Mode::Fail) {
        errno = EIO;
        return static_cast<R>(-1);
    }
    R result = call();
    if (turn && mode == Mode::KillAfter) raise(SIGKILL);
    return result;
}

}  // namespace

extern "C" {

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    static auto* real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return Counted<ssize_t>([&] { return real(fd, buf, count, offset); });
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
    static auto* real = Real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return Counted<ssize_t>([&] { return real(fd, buf, count, offset); });
}

ssize_t write(int fd, const void* buf, size_t count) {
    static auto* real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    // Terminals and pipes (the console's answers) are not the disk.
    if (!RegularFile(fd)) return real(fd, buf, count);
    return Counted<ssize_t>([&] { return real(fd, buf, count); });
}

int fsync(int fd) {
    static auto* real = Real<int (*)(int)>("fsync");
    return Counted<int>([&] { return real(fd); });
}

int fdatasync(int fd) {
    static auto* real = Real<int (*)(int)>("fdatasync");
    return Counted<int>([&] { return real(fd); });
}

int ftruncate(int fd, off_t length) {
    static auto* real = Real<int (*)(int, off_t)>("ftruncate");
    return Counted<int>([&] { return real(fd, length); });
}

int ftruncate64(int fd, off64_t length) {
    static auto* real = Real<int (*)(int, off64_t)>("ftruncate64");
    return Counted<int>([&] { return real(fd, length); });
}

}  // extern "C"
