#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {
class Behaviour;
class Sprite;
}  // namespace engine

namespace Zav::Common {

// Downloads of texts, pictures and videos, and files kept under the persistent data directory.
// A short path names a file under that directory ("videos/intro.mp4"); one that is empty, absolute,
// holds ".." or leads outside the directory through a symbolic link is refused with a log line, and
// the operation then does nothing (or reports failure).
class FileLib {
public:
    using TextComplete = std::function<void(bool, const std::optional<std::string>&)>;
    using SpriteComplete = std::function<void(bool, std::shared_ptr<engine::Sprite>)>;
    // Called once per frame while a download runs, with the share received, 0..1.
    using Progress = std::function<void(float)>;
    using Bytes = std::vector<uint8_t>;

    // Each starts its routine on mono; nothing happens without one. The routines test the request
    // once per frame, report progress meanwhile and call onComplete (when set) once at the end:
    // (true, text) / (false, nothing) after logging "Error: " and the request's error.
    static void DownloadText(engine::Behaviour* mono, const std::string& URL, TextComplete onComplete,
                             Progress onProgress);
    static engine::Routine DownloadTextIE(std::string URL, TextComplete onComplete, Progress onProgress);
    // (true, the file's full path) once the body is written to shortPath; (false, nothing) otherwise.
    static void DownloadAndSaveVideo(engine::Behaviour* mono, const std::string& videoURL,
                                     const std::string& shortPath, TextComplete onComplete, Progress onProgress);
    static engine::Routine DownloadAndSaveVideoIE(std::string videoURL, std::string shortPath,
                                                  TextComplete onComplete, Progress onProgress);
    // (true, a sprite over the decoded picture) / (false, null).
    static void DownloadTexture(engine::Behaviour* mono, const std::string& imageURL, SpriteComplete onComplete,
                                Progress onProgress);
    static engine::Routine DownloadTextureIE(std::string imageURL, SpriteComplete onComplete, Progress onProgress);

    // The persistent data directory + "/" + shortPath; empty when the short path is refused.
    static std::string ConvertShortPathToFullPath(const std::string& shortPath);
    // Writes all bytes to the file, replacing it; the folders on the way are made.
    static void SaveFileOnDisk(const std::string& shortPath, const Bytes& bytes);
    // The file's bytes; nothing when it does not exist or cannot be read.
    static std::optional<Bytes> LoadFileOnDisk(const std::string& shortPath);
    static bool CheckFileOnDisk(const std::string& shortPath);
    // Copies the file; an existing destination is kept as it is.
    static void CopyFile(const std::string& sourceShortPath, const std::string& desShortPath);
    static void DeleteFile(const std::string& shortPath);

    // The PNG encoding of the sprite's picture at its native size; empty when it cannot be made.
    static Bytes ConvertSpriteToBytes(const engine::Sprite& sp);
    // A sprite over the decoded PNG or JPEG bytes; null when they do not decode.
    static std::shared_ptr<engine::Sprite> ConvertBytesToSprite(const Bytes& bytes);
};

}  // namespace Zav::Common
