#pragma once

#include <future>
#include <optional>
#include <string>

#include "engine/render/ObjectPicture.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// Pictures of the child's homes for grown-ups to keep: each home finished in the save, drawn as the
// menu's island shows it, and the photo of the last level won (kept in the data folder when it is
// taken, so it outlasts the run). They go into the user's pictures folder, or the data folder where
// there is none, under names made from the level number alone. Every file is written whole or not at
// all, and a file of the same name that this game did not write is never replaced: the picture takes
// the next free numbered name instead.
class HomePictures {
public:
    // What one save did.
    struct Result {
        // Where the pictures went.
        std::string folder;
        // How many files were written there.
        int written = 0;
        // Why a picture is missing; empty when every one was written.
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    // Builds each finished home under stage (a UI object that is active under a canvas), draws it,
    // takes it away again before anything is shown, and writes the pictures with the kept photo; the
    // homes are drawn one after another and encoded and written side by side, each on a thread.
    static Result SaveAll(engine::RectTransform& stage);
    // Keeps what the victory photo shows: the screen inside frame, at the frame's size on the screen,
    // read back from the frame being made (with no backend to draw frames, everything frame's canvas
    // draws there is drawn now). It is encoded and written to the data folder on a thread of its own,
    // so the frame hardly waits. False (with a log line) when it cannot be drawn.
    static bool KeepPhoto(engine::GameObject& frame);
    // Waits until the photo being kept is in its file (or has failed).
    static void FinishKeeping();

    // The folder SaveAll writes into.
    static std::string Folder();
    // Makes SaveAll write into folder instead (the screenshots' folder); empty goes back to Folder's choice.
    static void SetFolderOverride(std::string folder);
    // The picture of level's home, e.g. "little-builders-home-1.png" for level 0.
    static std::string HomeFileName(int level);
    // Where KeepPhoto keeps the photo.
    static std::string KeptPhotoPath();
    static constexpr const char* kPhotoStem = "little-builders-photo";
    // Whether the file at path is a picture this game wrote.
    static bool IsOurs(const std::string& path);

private:
    // The pixels of level's home built under stage; false, with error, when there is none to draw.
    static bool DrawHome(int level, engine::RectTransform& stage, engine::ObjectPicture::Pixels& pixels,
                         std::string& error);
    // Encodes and writes a home's picture on a thread of its own; the future holds why it failed, or "".
    static std::future<std::string> WriteHomeLater(int level, engine::ObjectPicture::Pixels pixels, std::string folder);
    // Writes png into folder as stem.png, or stem-2.png, stem-3.png, ... where the name holds
    // something not ours. False, with error, when nothing was written.
    static bool WriteOurs(const std::string& folder, const std::string& stem, const std::string& png,
                          std::string& error);
    static void AddPhoto(Result& result);

    static std::string folderOverride_;
    static std::future<void> keeping_;
};
