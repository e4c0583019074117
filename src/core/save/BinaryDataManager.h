#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "src/core/nrbf/NrbfFormat.h"
#include "src/core/nrbf/NrbfReader.h"
#include "src/core/nrbf/NrbfWriter.h"
#include "src/core/save/SaveFile.h"

// Stores one record of type T in its own file in the persistent data directory, as one MS-NRBF stream.
// T is a BinaryData with ToNrbf() and a static FromNrbf(object, error). A file that cannot be read is
// kept aside under a new name and the record starts again from its defaults, so nothing is lost silently.
template <class T>
class BinaryDataManager {
public:
    // The file's path under the persistent data directory, with its leading "/" ("/dt.zav"). It must
    // name a file directly in that directory.
    static inline std::string dataPath;

    // The stored record; the default record, written to a new file, when there is no file yet.
    static T LoadData() {
        const std::string path = FullPath();
        std::error_code ec;
        if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
            return SetupDefaultData();
        std::string error;
        std::optional<std::string> bytes = SaveFile::Read(path, nrbf::kMaxStreamBytes + 1, error);
        if (!bytes) return KeepAsideAndReset(error);
        nrbf::ReadResult stream = nrbf::ReadStream(*bytes);
        if (!stream.object) return KeepAsideAndReset(stream.error);
        std::optional<T> data = T::FromNrbf(*stream.object, error);
        if (!data) return KeepAsideAndReset(error);
        return *data;
    }

    // Replaces the file with the record; false (logged) when it could not be written.
    static bool SaveData(const T& data) {
        const std::string path = FullPath();
        return !path.empty() && SaveFile::WriteReplacing(path, nrbf::WriteStream(data.ToNrbf()));
    }

    // For a file whose content cannot be used: keeps it aside, logs why, and writes the default record.
    static T KeepAsideAndReset(const std::string& reason) {
        const std::string path = FullPath();
        std::optional<std::string> aside = SaveFile::MoveAside(path);
        if (!aside) {
            // Nothing is written over a file that could not be kept aside.
            engine::Log::Error("save file {} cannot be used ({}); playing from the defaults", path, reason);
            T data;
            data.SetupDefault();
            return data;
        }
        engine::Log::Error("save file {} cannot be used ({}); kept as {}, starting from the defaults", path, reason,
                           *aside);
        return SetupDefaultData();
    }

    // The file's full path; empty (logged) when dataPath would leave the data directory.
    static std::string FullPath() {
        if (dataPath.starts_with('/') && SaveFile::IsFileName(dataPath.substr(1)))
            return engine::Application::PersistentDataPath() + dataPath;
        engine::Log::Error("save file path '{}' does not name a file in the data directory; not used", dataPath);
        return {};
    }

private:
    static T SetupDefaultData() {
        T data;
        data.SetupDefault();
        SaveData(data);
        return data;
    }
};
