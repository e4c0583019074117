#include "src/core/save/SaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// Closes a file descriptor when it goes out of scope.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Writes, flushes to the disk and closes the new file.
bool WriteNewFile(const std::string& path, const std::string& bytes) {
    FileDescriptor file{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (file.fd < 0 || !WriteAll(file.fd, bytes) || ::fsync(file.fd) != 0) return false;
    int fd = file.fd;
    file.fd = -1;
    return ::close(fd) == 0;
}

std::nullopt_t Unreadable(std::string& error) {
    error = fmt::format("cannot read it: {}", std::strerror(errno));
    return std::nullopt;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

std::optional<std::string> SaveFile::Read(const std::string& path, size_t maxBytes, std::string& error) {
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return Unreadable(error);
    std::string bytes;
    char buffer[16384];
    while (bytes.size() < maxBytes) {
        ssize_t n = ::read(file.fd, buffer, std::min(sizeof buffer, maxBytes - bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Unreadable(error);
        if (n == 0) break;
        bytes.append(buffer, size_t(n));
    }
    return bytes;
}

bool SaveFile::WriteReplacing(const std::string& path, const std::string& bytes) {
    const std::string fresh = path + ".tmp";
    if (!WriteNewFile(fresh, bytes)) {
        engine::Log::Error("save file {}: cannot write {}: {}", path, fresh, std::strerror(errno));
        return false;
    }
    if (stopBeforeReplaceForTests) return false;
    std::error_code ec;
    fs::rename(fresh, path, ec);
    if (!ec) return true;
    engine::Log::Error("save file {}: cannot replace it with {}: {}", path, fresh, ec.message());
    return false;
}

std::optional<std::string> SaveFile::MoveAside(const std::string& path) {
    constexpr int kMaxTries = 100;
    const std::string stem = path + ".broken-" + UtcStamp();
    for (int i = 1; i <= kMaxTries; ++i) {
        std::string aside = i == 1 ? stem : fmt::format("{}-{}", stem, i);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(path, aside, ec);
        if (!ec) return aside;
        engine::Log::Error("save file {}: cannot move it to {}: {}", path, aside, ec.message());
        return std::nullopt;
    }
    engine::Log::Error("save file {}: every name for keeping it aside is taken", path);
    return std::nullopt;
}
