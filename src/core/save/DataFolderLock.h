#pragma once

#include <string>

// One copy of the game per data folder: a lock on a file in the folder, held until the process ends.
// A second copy on the same folder does not get it, so two copies never write the same files.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "dt.lock";

    // True when this process owns folder, taking it now when no other process holds it. Owning a new
    // folder lets go of the one before. Temporary files left in it by a crash are removed once owned.
    static bool Own(const std::string& folder);
    // The folder this process owns; empty when none.
    static const std::string& Owned() { return folder_; }
    // Lets go of the folder owned.
    static void Release();

private:
    static inline int fd_ = -1;
    static inline std::string folder_;
};
