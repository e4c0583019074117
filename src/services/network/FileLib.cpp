/*
 * Downloads text, videos and pictures, and reads, writes, copies and deletes files under the
 * application's data folder. The download calls start a routine on the given behaviour; their IE
 * forms supply a way to send the request and a completion step, and the shared Download routine
 * does the waiting between the two. The disk calls first turn the short path into a full one
 * through FullPath and do nothing further if it is refused. Two more methods convert between
 * sprites and encoded picture bytes, and DownloadTexture uses one of them on the received data.
 */
#include "src/services/network/FileLib.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/sdk/WebRequest.h"

namespace fs = std::filesystem;
using engine::sdk::WebRequest;

namespace Zav::Common {
namespace {

// Where the short path lies under the data folder; nothing (logged) when it would leave it.
std::optional<fs::path> FullPath(const std::string& shortPath) {
    // The disk methods go through this check, so a path such as "../x" that leads out of the data
    // folder must yield nothing rather than a location.
    std::optional<fs::path> full = WebRequest::ResolveDataPath(engine::Application::PersistentDataPath(), shortPath);
    if (!full) engine::Log::Warning("FileLib: '{}' is not a path inside the data folder", shortPath);
    return full;
}

// Sends the request, reports its progress once per frame while it runs, then hands it to onDone.
engine::Routine Download(std::function<std::shared_ptr<WebRequest>()> send, FileLib::Progress onProgress,
                         std::function<void(const WebRequest&)> onDone) {
    // The parameters are taken by value because the routine outlives the call that made it;
    // references could dangle after the first suspension.
    std::shared_ptr<WebRequest> request = send();
    // A request that is already finished gives no progress call at all, and no final report
    // follows the loop, so completion has to be learned from onDone.
    while (!request->IsDone()) {
        if (onProgress) onProgress(request->DownloadProgress());
        co_await engine::NextFrame{};
    }
    if (!request->Succeeded()) engine::Log::Info("Error: {}", request->Error());
    // Runs after success and failure alike; each completion step tests Succeeded() itself.
    onDone(*request);
}

// An SDL stream that appends whatever is written to a byte vector.
SDL_RWops* ByteSink(FileLib::Bytes& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    // Only a pointer is kept, so the vector must outlive the stream.
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<FileLib::Bytes*>(self->hidden.unknown.data1)->size());
    };
    // Data is only ever appended, so the position is the end of the vector whatever offset is
    // asked for.
    rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return Sint64(static_cast<FileLib::Bytes*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<FileLib::Bytes*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const uint8_t*>(data);
        out->insert(out->end(), from, from + size * count);
        // SDL counts items here, not bytes: size 4 with count 10 appends 40 bytes and returns 10.
        return count;
    };
    // Frees the stream alone; the vector belongs to the caller and keeps the encoded bytes.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

void FileLib::DownloadText(engine::Behaviour* mono, const std::string& URL, TextComplete onComplete,
                           Progress onProgress) {
    // With no behaviour to run on, nothing is started and onComplete is not called.
    if (mono) mono->StartRoutine(DownloadTextIE(URL, std::move(onComplete), std::move(onProgress)));
}

engine::Routine FileLib::DownloadTextIE(std::string URL, TextComplete onComplete, Progress onProgress) {
    // This is a plain function that returns Download's routine, so the address is copied into the
    // lambda to remain available when the request is sent.
    return Download([URL] { return WebRequest::Get(URL); }, std::move(onProgress),
                    [onComplete = std::move(onComplete)](const WebRequest& request) {
                        if (!onComplete) return;
                        if (request.Succeeded())
                            onComplete(true, request.Text());
                        else
                            onComplete(false, std::nullopt);
                    });
}

void FileLib::DownloadAndSaveVideo(engine::Behaviour* mono, const std::string& videoURL, const std::string& shortPath,
                                   TextComplete onComplete, Progress onProgress) {
    if (mono)
        mono->StartRoutine(DownloadAndSaveVideoIE(videoURL, shortPath, std::move(onComplete), std::move(onProgress)));
}

engine::Routine FileLib::DownloadAndSaveVideoIE(std::string videoURL, std::string shortPath, TextComplete onComplete,
                                                Progress onProgress) {
    // The request writes straight to the file, so the completion step reports where the video lies
    // instead of its contents.
    return Download([videoURL, shortPath] { return WebRequest::GetToFile(videoURL, shortPath); },
                    std::move(onProgress),
                    [shortPath, onComplete = std::move(onComplete)](const WebRequest& request) {
                        if (!onComplete) return;
                        if (request.Succeeded())
                            onComplete(true, ConvertShortPathToFullPath(shortPath));
                        else
                            onComplete(false, std::nullopt);
                    });
}

void FileLib::DownloadTexture(engine::Behaviour* mono, const std::string& imageURL, SpriteComplete onComplete,
                              Progress onProgress) {
    if (mono) mono->StartRoutine(DownloadTextureIE(imageURL, std::move(onComplete), std::move(onProgress)));
}

engine::Routine FileLib::DownloadTextureIE(std::string imageURL, SpriteComplete onComplete, Progress onProgress) {
    return Download([imageURL] { return WebRequest::Get(imageURL); }, std::move(onProgress),
                    [onComplete = std::move(onComplete)](const WebRequest& request) {
                        std::shared_ptr<engine::Sprite> sprite;
                        // Success needs both a finished request and bytes that decode. A failed
                        // request was already logged by Download, so only undecodable data is
                        // logged here; in both cases the callback gets false and a null sprite.
                        if (request.Succeeded()) sprite = ConvertBytesToSprite(request.Data());
                        if (request.Succeeded() && !sprite)
                            engine::Log::Info("Error: {} is not a PNG or JPEG picture", request.Url());
                        if (onComplete) onComplete(sprite != nullptr, sprite);
                    });
}

std::string FileLib::ConvertShortPathToFullPath(const std::string& shortPath) {
    // FullPath serves only as the test; the result is the data folder joined with the short path
    // as given, or an empty string when the path is refused.
    if (!FullPath(shortPath)) return {};
    return engine::Application::PersistentDataPath() + "/" + shortPath;
}

void FileLib::SaveFileOnDisk(const std::string& shortPath, const Bytes& bytes) {
    std::optional<fs::path> full = FullPath(shortPath);
    if (!full) return;
    std::error_code ec;
    // The error code keeps this from throwing. If the folder cannot be made, the stream below
    // fails to open and the warning after the write covers it.
    fs::create_directories(full->parent_path(), ec);
    // An existing file is emptied first, so shorter new contents leave no old tail behind.
    std::ofstream out(*full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) engine::Log::Warning("FileLib: cannot write {}", full->string());
}

std::optional<FileLib::Bytes> FileLib::LoadFileOnDisk(const std::string& shortPath) {
    std::optional<fs::path> full = FullPath(shortPath);
    std::error_code ec;
    // A missing file, a folder and a refused path all give nothing, while an existing empty file
    // gives an empty vector, so callers can tell them apart.
    if (!full || !fs::is_regular_file(*full, ec)) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    // The extra parentheses around the first iterator stop the line from being parsed as a
    // function declaration.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool FileLib::CheckFileOnDisk(const std::string& shortPath) {
    std::optional<fs::path> full = FullPath(shortPath);
    std::error_code ec;
    // Unlike LoadFileOnDisk, this accepts any existing entry, so a folder counts too.
    return full && fs::exists(*full, ec);
}

void FileLib::CopyFile(const std::string& sourceShortPath, const std::string& desShortPath) {
    std::optional<fs::path> from = FullPath(sourceShortPath);
    std::optional<fs::path> to = FullPath(desShortPath);
    if (!from || !to) return;
    std::error_code ec;
    fs::create_directories(to->parent_path(), ec);
    // An existing destination is kept as it is, and that is not an error, so no warning follows.
    // The call sets ec afresh, so a folder that could not be made shows up as a failed copy.
    fs::copy_file(*from, *to, fs::copy_options::skip_existing, ec);
    if (ec) engine::Log::Warning("FileLib: cannot copy {} to {}: {}", from->string(), to->string(), ec.message());
}

void FileLib::DeleteFile(const std::string& shortPath) {
    std::optional<fs::path> full = FullPath(shortPath);
    std::error_code ec;
    // A file that is already absent is no error, and the error code keeps other failures from
    // throwing.
    if (full) fs::remove(*full, ec);
}

FileLib::Bytes FileLib::ConvertSpriteToBytes(const engine::Sprite& sp) {
    Bytes png;
    // Asking for the texture at the sprite's native size avoids scaling the picture for the
    // export.
    glm::vec2 size = sp.NativeSize();
    const engine::Texture* texture = sp.TextureForSize(size.x, size.y);
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return png;
    // SDL only reads the pixels, but its surface type wants them writable.
    auto* pixels = const_cast<uint32_t*>(texture->Pixels().data());
    // The surface uses the texture's pixels in place without owning them. Each pixel takes 4
    // bytes, so a row of a 64-pixel-wide texture is 256 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, texture->Width(), texture->Height(), 32,
                                                              texture->Width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* sink = surface ? ByteSink(png) : nullptr;
    // The last argument makes SDL_image close the sink, which frees it through its close callback,
    // so it must not be used or freed afterwards.
    if (!sink || IMG_SavePNG_RW(surface, sink, 1) != 0) {
        engine::Log::Warning("FileLib: cannot encode a PNG: {}", SDL_GetError());
        // Drops bytes written before the failure, so callers get a whole PNG or an empty vector.
        png.clear();
    }
    // Reached on failure as well; SDL accepts a null surface here, and the texture's pixels stay
    // untouched because the surface never owned them.
    SDL_FreeSurface(surface);
    return png;
}

std::shared_ptr<engine::Sprite> FileLib::ConvertBytesToSprite(const Bytes& bytes) {
    if (bytes.empty()) return nullptr;
    return engine::Sprite::FromPng(bytes, "downloaded picture");
}

}  // namespace Zav::Common
