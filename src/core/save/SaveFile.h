#pragma once

#include <optional>
#include <string>

// File steps of the save beside the engine's safe reads and replaces: keeping an unreadable file aside
// under a new name, and checking the save's file name.
class SaveFile {
public:
    // Replaces path with bytes so that it always holds either the old or the new bytes. False, logged, on failure.
    static bool WriteReplacing(const std::string& path, const std::string& bytes);

    // Renames the file to path + ".broken-<UTC time>" (then "-2", "-3"... while that name is taken), so an
    // earlier kept file is never overwritten. The new path, or null (logged) when it cannot be moved.
    static std::optional<std::string> MoveAside(const std::string& path);

    // True for a bare file name: not empty, not "." or "..", without a path separator.
    static bool IsFileName(const std::string& name) {
        return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
    }
};
