#include "engine/core/SafeFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

namespace engine {
namespace {

// Closes a file descriptor when it goes out of scope.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    int Release() {
        int kept = fd;
        fd = -1;
        return kept;
    }
};

constexpr int kReadAttempts = 3;
constexpr auto kReadRetryPause = std::chrono::milliseconds(20);
constexpr int kTempNameAttempts = 16;

// The errno the test seam injects before step, 0 when the step may run.
int Injected(SafeFile::Step step) { return SafeFile::faultForTests ? SafeFile::faultForTests(step) : 0; }

// Runs a system call unless the seam fails it first; the call's result, or -1 with errno set.
template <class Call>
auto Checked(SafeFile::Step step, Call call) -> decltype(call()) {
    if (int fault = Injected(step)) {
        errno = fault;
        return -1;
    }
    return call();
}

bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

std::string Because(const char* what) { return fmt::format("{}: {}", what, std::strerror(errno)); }

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n =
            Checked(SafeFile::Step::Write, [&] { return ::write(fd, bytes.data() + done, bytes.size() - done); });
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// One attempt; ioError tells whether another attempt may help.
SafeFile::ReadResult ReadOnce(const std::string& path, size_t maxBytes) {
    SafeFile::ReadResult result;
    auto fail = [&result](const char* what, bool ioError) {
        result.error = Because(what);
        result.ioError = ioError;
        return result;
    };
    FileDescriptor file{Checked(SafeFile::Step::Read,
                                [&] { return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); })};
    if (file.fd < 0) {
        result.missing = errno == ENOENT;
        return fail("cannot open it", errno != ELOOP);
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return fail("cannot look at it", true);
    if (!S_ISREG(info.st_mode)) {
        result.error = "it is not a regular file";
        return result;
    }
    std::string bytes;
    char buffer[16384];
    while (bytes.size() < maxBytes) {
        ssize_t n = Checked(SafeFile::Step::Read,
                            [&] { return ::read(file.fd, buffer, std::min(sizeof buffer, maxBytes - bytes.size())); });
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot read it", true);
        if (n == 0) break;
        bytes.append(buffer, size_t(n));
    }
    result.bytes = std::move(bytes);
    return result;
}

// A new file beside path that no other process or earlier run can hold: this process's id and a
// counter, created exclusively so that an existing file or link of that name is never opened.
int CreateTemp(const std::string& path, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        temp = fmt::format("{}.tmp-{}-{}", path, ::getpid(), counter++);
        int fd = Checked(SafeFile::Step::CreateTemp, [&] {
            return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        });
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Flushes the folder's entry for the renamed file, so the rename itself survives a power cut.
bool SyncFolder(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    FileDescriptor dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    return dir.fd >= 0 && Checked(SafeFile::Step::SyncFolder, [&] { return ::fsync(dir.fd); }) == 0;
}

// Every step of a replace but the clean-up; the temporary file's name is in temp once made.
bool WriteAndRename(const std::string& path, const std::string& bytes, std::string& temp, std::string& error) {
    FileDescriptor file{CreateTemp(path, temp)};
    if (file.fd < 0) return Fail(error, Because("cannot create a temporary file"));
    if (!WriteAll(file.fd, bytes)) return Fail(error, Because("cannot write it"));
    if (Checked(SafeFile::Step::Sync, [&] { return ::fsync(file.fd); }) != 0)
        return Fail(error, Because("cannot flush it to the disk"));
    struct stat info {};
    // What is renamed over the old file is never shorter than what was written.
    if (::fstat(file.fd, &info) != 0 || info.st_size != off_t(bytes.size()))
        return Fail(error, "the written file is not as long as its content");
    if (Checked(SafeFile::Step::Close, [&] { return ::close(file.Release()); }) != 0)
        return Fail(error, Because("cannot close it"));
    if (Checked(SafeFile::Step::Rename, [&] { return ::rename(temp.c_str(), path.c_str()); }) != 0)
        return Fail(error, Because("cannot put it in place"));
    temp.clear();
    // The new file is complete and in place; a folder that cannot be flushed only weakens power-cut safety.
    SyncFolder(path);
    return true;
}

}  // namespace

SafeFile::ReadResult SafeFile::Read(const std::string& path, size_t maxBytes) {
    ReadResult result;
    for (int attempt = 1; attempt <= kReadAttempts; ++attempt) {
        result = ReadOnce(path, maxBytes);
        // A missing file stays missing: no point in waiting for it.
        if (result.bytes || !result.ioError || result.missing) return result;
        if (attempt < kReadAttempts) std::this_thread::sleep_for(kReadRetryPause);
    }
    return result;
}

bool SafeFile::Replace(const std::string& path, const std::string& bytes, std::string& error) {
    std::string temp;
    if (WriteAndRename(path, bytes, temp, error)) return true;
    if (!temp.empty()) ::unlink(temp.c_str());
    return false;
}

bool SafeFile::MoveTo(const std::string& from, const std::string& to, std::string& error) {
    if (Checked(Step::Rename,
                [&] { return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE); }) == 0)
        return true;
    return Fail(error, Because("cannot move it"));
}

bool SafeFile::IsTempName(const std::string& fileName) {
    size_t at = fileName.rfind(".tmp-");
    return at != std::string::npos && at > 0;
}

}  // namespace engine
