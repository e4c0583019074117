#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Reading and replacing the small files a program keeps between runs (a save, an id) so that a crash,
// a power cut, a full disk, a second copy of the program or a hostile folder never leaves a file
// that is half written, empty, or written somewhere else.
class SafeFile {
public:
    // The steps of a read and of a replace, in the order a replace takes them.
    enum class Step { Read, CreateTemp, Write, Sync, Close, Rename, SyncFolder };

    struct ReadResult {
        // The file's first maxBytes bytes; null when it could not be read.
        std::optional<std::string> bytes;
        // Why it could not be read.
        std::string error;
        // True when the failure is an I/O error that says nothing of the content (no descriptor left,
        // a device error, no permission): the file must be left as it is. False when the path holds
        // no regular file (a link, a pipe, a folder).
        bool ioError = false;
        // True when nothing is at the path (an I/O error too: there is no content to judge).
        bool missing = false;
    };

    // Reads at most maxBytes bytes of a regular file, never through a symbolic link and never waiting
    // on a pipe. An I/O error is tried again a few times before it is reported.
    static ReadResult Read(const std::string& path, size_t maxBytes);

    // Writes bytes to a temporary file of this process's own beside path (created exclusively, never
    // through a link), flushes it to the disk, checks its length, renames it over path and flushes the
    // folder: a crash at any moment leaves the old file or the new one. On failure the temporary file
    // is removed, path is untouched, and error says why.
    static bool Replace(const std::string& path, const std::string& bytes, std::string& error);

    // Renames from to to, but never over something already at to (then errno is EEXIST). False, with
    // the reason in error, when it cannot.
    static bool MoveTo(const std::string& from, const std::string& to, std::string& error);

    // True for the name of a temporary file Replace makes ("NAME.tmp-..."), which only a crash leaves behind.
    static bool IsTempName(const std::string& fileName);

    // Test seam: called before each step; a non-zero errno makes the step fail with it. A crash test
    // ends its process here instead.
    static inline std::function<int(Step)> faultForTests;
};

}  // namespace engine
