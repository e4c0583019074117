/*
 * Draws the finished homes and the last victory photo as PNG files and stores them without
 * overwriting files of other origin. SaveAll draws each home on the calling thread, hands the
 * pixels to a thread for encoding and writing, collects the results and adds the photo. KeepPhoto
 * stores that photo in the data folder beforehand, and keeping_ holds its unfinished write, which
 * must be waited for before the file is read or written again. The text mark put into each PNG is
 * what later lets WriteOurs tell which files it may replace.
 */
#include "src/ui/HomePictures.h"

#include <memory>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/common.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/ObjectPicture.h"
#include "engine/render/PngText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/ui/menu/LevelViewMenu.h"

// Empty means that Folder makes its own choice.
std::string HomePictures::folderOverride_;
// The write of the kept photo in progress, if there is one; at most one runs at a time.
std::future<void> HomePictures::keeping_;

namespace {

// The text entry that marks a file as this game's.
constexpr const char* kMarkKeyword = "Software";
constexpr const char* kMark = "Little Builders";
// The mark sits right after the PNG header, so the first bytes of a file tell.
constexpr size_t kMarkBytes = 4096;
// A kept photo larger than this is not one.
constexpr size_t kMaxPhotoBytes = 64u << 20;
// Numbered names tried for a picture before giving up.
constexpr int kMaxNames = 99;
// Pixels: the largest side of a home's picture.
constexpr int kHomeSide = 1024;
constexpr const char* kKeptPhotoName = "victory-photo.png";

// Options for both drawing and encoding; a picture encoded without this text would not be
// recognised as the game's own on the next save.
engine::ObjectPicture::Options Marked(glm::ivec2 maxSize) {
    engine::ObjectPicture::Options options;
    options.maxSize = maxSize;
    options.text = {{kMarkKeyword, kMark}};
    return options;
}

// The first name carries no number: stem "a" gives a.png for 1 and a-2.png for 2.
std::string Numbered(const std::string& stem, int n) {
    return stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
}

std::string HomeStem(int level) { return "little-builders-home-" + std::to_string(level + 1); }

// False when the bytes could not be read, so an unreadable file counts as not ours.
bool CarriesMark(const std::optional<std::string>& bytes) {
    return bytes && engine::PngText::Find(*bytes, kMarkKeyword) == kMark;
}

// Runs job on a thread of its own; where no thread can be had, here and now.
template <class Job>
auto Later(Job job) -> std::future<decltype(job())> {
    // Held by a shared pointer so that the job survives a failed thread start and can still be run
    // in the handler below.
    auto shared = std::make_shared<Job>(std::move(job));
    try {
        return std::async(std::launch::async, [shared] { return (*shared)(); });
    } catch (const std::system_error&) {
        // The job runs to its end here, so callers get a future that is already ready and need not
        // know which way was taken.
        std::promise<decltype(job())> done;
        // A promise of void takes no value, so the two kinds of job need separate branches.
        if constexpr (std::is_void_v<decltype(job())>) {
            (*shared)();
            done.set_value();
        } else {
            done.set_value((*shared)());
        }
        return done.get_future();
    }
}

}  // namespace

std::string HomePictures::Folder() {
    // Order of choice: the override, the user's pictures folder, then the data folder.
    if (!folderOverride_.empty()) return folderOverride_;
    std::string pictures = engine::UserFolders::Pictures();
    return pictures.empty() ? engine::Application::PersistentDataPath() : pictures;
}

void HomePictures::SetFolderOverride(std::string folder) { folderOverride_ = std::move(folder); }

std::string HomePictures::HomeFileName(int level) { return Numbered(HomeStem(level), 1); }

std::string HomePictures::KeptPhotoPath() { return engine::Application::PersistentDataPath() + "/" + kKeptPhotoName; }

// Reads only the start of the file, which is enough because the mark comes right after the header.
bool HomePictures::IsOurs(const std::string& path) { return CarriesMark(engine::SafeFile::Read(path, kMarkBytes).bytes); }

HomePictures::Result HomePictures::SaveAll(engine::RectTransform& stage) {
    Result result;
    result.folder = Folder();
    LocalDataManager* data = LocalDataManager::Instance();
    // Keeps the level beside its future, so that a late failure can still be logged with the right
    // home.
    std::vector<std::pair<int, std::future<std::string>>> writing;
    for (int level = 0; data && level < UserData::kLevelCount; ++level) {
        const UserData::LevelData* record = data->userData.Level(level);
        // Levels without a record or not yet played are passed over without counting as errors.
        if (!record || !record->isPlayed) continue;
        engine::ObjectPicture::Pixels pixels;
        std::string error;
        if (DrawHome(level, stage, pixels, error)) {
            writing.emplace_back(level, WriteHomeLater(level, std::move(pixels), result.folder));
            continue;
        }
        engine::Log::Warning("Home pictures: home {} not saved: {}", level + 1, error);
        result.error = error;
    }
    // Waits for each home in level order. A failure does not stop the others, and result.error
    // ends up with the last one met.
    for (auto& [level, written] : writing) {
        std::string error = written.get();
        if (error.empty()) {
            ++result.written;
            continue;
        }
        engine::Log::Warning("Home pictures: home {} not saved: {}", level + 1, error);
        result.error = error;
    }
    AddPhoto(result);
    return result;
}

void HomePictures::AddPhoto(Result& result) {
    // The photo may still be on its way to the file; reading now could find it missing or find the
    // previous one.
    FinishKeeping();
    engine::SafeFile::ReadResult kept = engine::SafeFile::Read(KeptPhotoPath(), kMaxPhotoBytes);
    // No photo kept yet is a normal case and leaves the result without an error.
    if (kept.missing) return;
    // A file without the mark is logged and skipped, but result.error stays as it was, so the save
    // can still count as complete.
    if (!CarriesMark(kept.bytes)) {
        engine::Log::Warning("Home pictures: the kept photo {} is not one and is left out", KeptPhotoPath());
        return;
    }
    std::string error;
    if (WriteOurs(result.folder, kPhotoStem, *kept.bytes, error)) {
        ++result.written;
        return;
    }
    engine::Log::Warning("Home pictures: the photo not saved: {}", error);
    result.error = error;
}

bool HomePictures::DrawHome(int level, engine::RectTransform& stage, engine::ObjectPicture::Pixels& pixels,
                            std::string& error) {
    std::shared_ptr<engine::Template> source = LevelViewMenu::HomeTemplate(level);
    ObjectHandmadeBase* home = source ? LevelViewMenu::PlaceHome(*source, level, &stage) : nullptr;
    if (!home) {
        error = "the level has no home to draw";
        return false;
    }
    // The home must be set up before it is drawn; the clean-up below runs whether or not the
    // drawing succeeds.
    home->SetObject();
    engine::GameObject* object = home->GetGameObject();
    bool drawn = engine::ObjectPicture::Rasterise(*object, Marked({kHomeSide, kHomeSide}), pixels, error);
    // Gone before the frame is drawn: it never shows on the screen.
    object->SetActive(false);
    object->GetWorld()->Destroy(object);
    return drawn;
}

std::future<std::string> HomePictures::WriteHomeLater(int level, engine::ObjectPicture::Pixels pixels,
                                                      std::string folder) {
    // The thread owns its pixels and folder name, so it touches nothing of the scene. Each level
    // has its own stem, so homes written side by side never try the same path.
    auto write = [level, pixels = std::move(pixels), folder = std::move(folder)] {
        std::string error;
        std::optional<std::string> png = engine::ObjectPicture::EncodePng(pixels, Marked({kHomeSide, kHomeSide}), error);
        if (png) WriteOurs(folder, HomeStem(level), *png, error);
        return error;
    };
    return Later(std::move(write));
}

bool HomePictures::WriteOurs(const std::string& folder, const std::string& stem, const std::string& png,
                             std::string& error) {
    if (folder.empty()) {
        error = "there is no folder to write into";
        return false;
    }
    // Takes the first name that is free or already ours. If x.png belongs to another program and
    // x-2.png is missing, x-2.png is written, and the next save replaces x-2.png again.
    for (int n = 1; n <= kMaxNames; ++n) {
        std::string path = folder + "/" + Numbered(stem, n);
        engine::SafeFile::ReadResult there = engine::SafeFile::Read(path, kMarkBytes);
        // A file that exists but cannot be examined stops the search: its owner is unknown, and an
        // error is reported rather than the next number tried.
        if (there.ioError && !there.missing) {
            error = "cannot look at " + path + ": " + there.error;
            return false;
        }
        // A link, a folder or another program's file keeps its name.
        if (!there.missing && !CarriesMark(there.bytes)) continue;
        return engine::SafeFile::Replace(path, png, error);
    }
    error = "every name for " + stem + " in " + folder + " is taken";
    return false;
}

bool HomePictures::KeepPhoto(engine::GameObject& frame) {
    engine::Canvas* canvas = engine::Canvas::RootCanvasOf(&frame);
    engine::RectTransform* rect = frame.GetRectTransform();
    if (!canvas || !rect || engine::Application::PersistentDataPath().empty()) return false;
    engine::Rect area = canvas->ScreenRect(rect);
    // Whole pixels at the frame's own screen size: 300.6 by 200.2 becomes 301 by 200.
    engine::ObjectPicture::Options options = Marked(glm::ivec2(glm::round(area.Size())));
    options.area = area;
    // Takes everything by value because it may run after KeepPhoto has returned, when the frame is
    // read back.
    auto keep = [options, path = KeptPhotoPath()](engine::ObjectPicture::Pixels pixels) {
        auto write = [pixels = std::move(pixels), options, path] {
            std::string failure;
            std::optional<std::string> png = engine::ObjectPicture::EncodePng(pixels, options, failure);
            if (!png || !engine::SafeFile::Replace(path, *png, failure))
                engine::Log::Warning("The victory photo is not kept: {}", failure);
        };
        // Waits for an earlier photo first: both go to the same path, and the older one must not
        // land last.
        FinishKeeping();
        keeping_ = Later(std::move(write));
    };
    // The frame shows the photo already: reading it back spares drawing it again.
    if (engine::ObjectPicture::ReadNextFrame(area, keep)) return true;
    // No frame can be read back, so the whole canvas is drawn now, cut to the frame's area, and
    // the same callback is run directly.
    engine::ObjectPicture::Pixels pixels;
    std::string error;
    if (!engine::ObjectPicture::Rasterise(*canvas->GetGameObject(), options, pixels, error)) {
        engine::Log::Warning("The victory photo is not kept: {}", error);
        return false;
    }
    keep(std::move(pixels));
    return true;
}

void HomePictures::FinishKeeping() {
    // Getting the result empties the future, so a second call returns at once.
    if (keeping_.valid()) keeping_.get();
}
