#pragma once

#include <cstddef>
#include <optional>
#include <string>

// File steps of the save: reading with a size cap, replacing a file so that it always holds either the
// old or the new bytes, and keeping an unreadable file aside under a new name.
class SaveFile {
public:
    // At most maxBytes bytes from the start of the file; null, with the reason in error, when it cannot be read.
    static std::optional<std::string> Read(const std::string& path, size_t maxBytes, std::string& error);

    // Writes bytes to path + ".tmp", flushes them to the disk, then renames that file over path: a crash
    // or power loss at any moment leaves the old file or the new one. False, logged, on failure.
    static bool WriteReplacing(const std::string& path, const std::string& bytes);

    // Renames the file to path + ".broken-<UTC time>" (then "-2", "-3"... while that name is taken), so an
    // earlier kept file is never overwritten. The new path, or null (logged) when it cannot be moved.
    static std::optional<std::string> MoveAside(const std::string& path);

    // True for a bare file name: not empty, not "." or "..", without a path separator.
    static bool IsFileName(const std::string& name) {
        return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
    }

    // Tests set this to make WriteReplacing stop after the new file is complete and before it replaces
    // the old one, as a crash at that moment would.
    static inline bool stopBeforeReplaceForTests = false;
};
