#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "src/core/nrbf/NrbfFormat.h"
#include "src/core/nrbf/NrbfReader.h"
#include "src/core/nrbf/NrbfWriter.h"
#include "src/core/save/DataFolderLock.h"
#include "src/core/save/SaveFile.h"

// Stores one record of type T in its own file in the persistent data directory, as one MS-NRBF stream.
// T is a BinaryData with ToNrbf() and a static FromNrbf(object, error). A file whose content cannot be
// used is kept aside under a new name and the record starts again from its defaults, so nothing is lost
// silently; a file that cannot be read for a passing reason, or that another copy of the game owns, is
// never written over.
template <class T>
class BinaryDataManager {
public:
    // The file's path under the persistent data directory, with its leading "/" ("/dt.zav"). It must
    // name a file directly in that directory.
    static inline std::string dataPath;

    // Why the file must not be written this run; empty while saves may replace it. Set by LoadData.
    static inline std::string keepFileReason;

    // True for a look at the file only: LoadData then reads it, but nothing is created, moved or written.
    static inline bool lookOnly = false;

    // The stored record; the default record, written to a new file, when there is no file yet.
    static T LoadData() {
        keepFileReason = lookOnly ? "the file is only looked at" : "";
        const std::string path = FullPath();
        if (path.empty()) return SetupDefaultData();
        if (!lookOnly && !DataFolderLock::Own(engine::Application::PersistentDataPath()))
            KeepFile(path, "another copy of the game is using its data folder, or the folder cannot be written");
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return SetupDefaultData();
        engine::SafeFile::ReadResult read = engine::SafeFile::Read(path, nrbf::kMaxStreamBytes + 1);
        if (!read.bytes && read.ioError) return KeepFile(path, "it cannot be read now (" + read.error + ")");
        if (!read.bytes) return KeepAsideAndReset(read.error);
        nrbf::ReadResult stream = nrbf::ReadStream(*read.bytes);
        if (!stream.object) return KeepAsideAndReset(stream.error);
        std::string error;
        std::optional<T> data = T::FromNrbf(*stream.object, error);
        if (!data) return KeepAsideAndReset(error);
        return *data;
    }

    // Replaces the file with the record; false (logged) when it could not be written, or must not be.
    static bool SaveData(const T& data) {
        const std::string path = FullPath();
        if (path.empty() || !keepFileReason.empty()) return false;
        std::string bytes = nrbf::WriteStream(data.ToNrbf());
        std::string error;
        if (!ReadsBack(bytes, error)) {
            engine::Log::Error("save file {}: not saved, the new record would not read back ({})", path, error);
            return false;
        }
        return SaveFile::WriteReplacing(path, bytes);
    }

    // For a file whose content cannot be used: keeps it aside, logs why, and writes replacement (the
    // default record unless given). A file that cannot be kept aside is left alone and not written over.
    static T KeepAsideAndReset(const std::string& reason, std::optional<T> replacement = std::nullopt) {
        if (!replacement) replacement = DefaultData();
        const std::string path = FullPath();
        if (!keepFileReason.empty()) return *replacement;
        std::optional<std::string> aside = SaveFile::MoveAside(path);
        if (!aside) {
            KeepFile(path, "its content cannot be used (" + reason + ") and it cannot be kept aside");
            return *replacement;
        }
        engine::Log::Error("save file {} cannot be used ({}); kept as {}, starting from what fits", path, reason,
                           *aside);
        SaveData(*replacement);
        return *replacement;
    }

    // The file's full path; empty (logged) when dataPath would leave the data directory.
    static std::string FullPath() {
        if (dataPath.starts_with('/') && SaveFile::IsFileName(dataPath.substr(1)))
            return engine::Application::PersistentDataPath() + dataPath;
        engine::Log::Error("save file path '{}' does not name a file in the data directory; not used", dataPath);
        return {};
    }

private:
    static T DefaultData() {
        T data;
        data.SetupDefault();
        return data;
    }

    static T SetupDefaultData() {
        T data = DefaultData();
        SaveData(data);
        return data;
    }

    // Play goes on from the defaults, and the file stays as it is for a later run.
    static T KeepFile(const std::string& path, const std::string& reason) {
        if (keepFileReason.empty())
            engine::Log::Error("save file {}: {}; playing without saving, the file is left as it is", path, reason);
        keepFileReason = reason;
        return DefaultData();
    }

    // What is written must be what the reader accepts on the next start.
    static bool ReadsBack(const std::string& bytes, std::string& error) {
        if (bytes.size() > nrbf::kMaxStreamBytes) {
            error = "it is too large";
            return false;
        }
        nrbf::ReadResult stream = nrbf::ReadStream(bytes);
        error = stream.error;
        return stream.object && T::FromNrbf(*stream.object, error).has_value();
    }
};
