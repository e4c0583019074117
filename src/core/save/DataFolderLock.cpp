#include "src/core/save/DataFolderLock.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/SafeFile.h"

namespace {

// Only this process writes in a folder it owns, so a temporary file there is what a crash left.
void RemoveStaleTemps(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!engine::SafeFile::IsTempName(entry.path().filename().string())) continue;
        std::error_code ignored;
        std::filesystem::remove(entry.path(), ignored);
    }
}

}  // namespace

bool DataFolderLock::Own(const std::string& folder) {
    if (fd_ >= 0 && folder == folder_) return true;
    Release();
    const std::string path = folder + "/" + kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A lock on the open file, not on the process, so it holds against any other copy of the game and
    // ends with this process, however that ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    folder_ = folder;
    RemoveStaleTemps(folder);
    return true;
}

void DataFolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    folder_.clear();
}
