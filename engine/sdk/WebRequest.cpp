/*
 * Runs one libcurl GET per request on its own thread and leaves the outcome for another thread to
 * poll. Start checks the address and launches Run, whose callbacks collect the body, the status
 * line and the byte counts; Outcome then turns libcurl's code into a result and Finish publishes
 * it. Progress and abort pass between the threads as atomics, while the result, error text and
 * body are plain fields that readers get only after done_ is set. File downloads go to a side file
 * first and are renamed on success.
 */
#include "engine/sdk/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <system_error>
#include <tuple>

#include <curl/curl.h>

#include "engine/core/Application.h"

namespace engine::sdk {
namespace {

constexpr const char* kWebProtocols = "http,https";
constexpr long kMaxRedirects = 10;
constexpr const char* kPartSuffix = ".part";

// Zero and negative times become 0, which libcurl takes as no limit for the whole transfer but as
// its built-in default for connecting. Fractions of a millisecond are cut: 0.0015 gives 1.
long Milliseconds(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000.0) : 0L; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // tolower is undefined for negative values other than EOF, so a char has to go through
        // unsigned char first.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Whether path lies inside base, both already canonical.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& base) {
    // Compares whole path components, not characters: with base /data, /data/a is inside,
    // /database/a is not, and /data itself is not because nothing follows the base.
    auto [baseEnd, pathAt] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
    return baseEnd == base.end() && pathAt != path.end();
}

std::string TrimLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
    return std::string(line);
}

// Global initialisation is not thread-safe in every libcurl build, so it is done once, before the
// first transfer thread is started.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct WebRequestCallbacks {
    static size_t OnBody(char* bytes, size_t size, size_t count, void* self) {
        auto& request = *static_cast<WebRequest*>(self);
        size_t total = size * count;
        if (request.part_) {
            if (std::fwrite(bytes, 1, total, request.part_) != total) {
                // Remembered apart from libcurl's code so that Outcome can tell a failed disk
                // write from a failed connection.
                request.writeFailed_ = true;
                return 0;  // makes libcurl stop with a write error
            }
        } else {
            // No lock is needed while the vector grows, since Data returns an empty one until
            // done_ is published.
            request.data_.insert(request.data_.end(), bytes, bytes + total);
        }
        request.downloadedBytes_.fetch_add(total, std::memory_order_relaxed);
        return total;
    }

    // A redirect sends a status line of its own; the one kept is the last.
    static size_t OnHeader(char* bytes, size_t size, size_t count, void* self) {
        auto& request = *static_cast<WebRequest*>(self);
        std::string_view line(bytes, size * count);
        if (StartsWithNoCase(line, "HTTP/")) request.statusLine_ = TrimLine(line);
        return size * count;
    }

    static int OnProgress(void* self, curl_off_t total, curl_off_t /*now*/, curl_off_t, curl_off_t) {
        auto& request = *static_cast<WebRequest*>(self);
        // libcurl passes 0 while the size is unknown; skipping it keeps DownloadProgress from
        // dividing by zero or losing a size already seen.
        if (total > 0) request.expectedBytes_.store(static_cast<uint64_t>(total), std::memory_order_relaxed);
        // A nonzero return makes curl_easy_perform stop with an error, which Outcome reports as
        // ConnectionError. An abort thus takes effect at the next progress call, not at once.
        return request.abort_.load(std::memory_order_relaxed) ? 1 : 0;
    }
};

const char* ToString(WebRequest::Result result) {
    switch (result) {
        case WebRequest::Result::InProgress: return "In progress";
        case WebRequest::Result::Success: return "Success";
        case WebRequest::Result::ConnectionError: return "Connection error";
        case WebRequest::Result::ProtocolError: return "Protocol error";
        case WebRequest::Result::DataProcessingError: return "Data processing error";
    }
    return "Unknown";
}

bool WebRequest::IsWebUrl(std::string_view url) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

std::optional<std::filesystem::path> WebRequest::ResolveDataPath(const std::filesystem::path& dataDir,
                                                                 std::string_view shortPath) {
    namespace fs = std::filesystem;
    if (dataDir.empty() || shortPath.empty()) return std::nullopt;
    fs::path relative(shortPath);
    // A path ending in a slash, such as "a/", names no file and is refused together with rooted
    // ones.
    if (relative.has_root_path() || !relative.has_filename()) return std::nullopt;
    // Whole components are compared, so "a..b" is accepted, while "a/../b" is refused although it
    // would stay inside.
    for (const fs::path& part : relative)
        if (part == "..") return std::nullopt;
    fs::path full = (dataDir / relative).lexically_normal();
    // Symbolic links on the way are followed, so one that points outside is caught here.
    std::error_code ec;
    fs::path base = fs::weakly_canonical(dataDir, ec);
    if (ec) return std::nullopt;
    // weakly_canonical resolves the part that exists and only normalises the rest, so the target
    // file need not exist yet. The resolved path serves the check alone; the caller gets the
    // unresolved one.
    fs::path resolved = fs::weakly_canonical(full, ec);
    if (ec || !IsInside(resolved, base)) return std::nullopt;
    return full;
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, const Options& options) {
    return Start(url, std::nullopt, options);
}

std::shared_ptr<WebRequest> WebRequest::GetToFile(const std::string& url, const std::string& shortPath,
                                                  const Options& options) {
    std::optional<std::filesystem::path> file = ResolveDataPath(Application::PersistentDataPath(), shortPath);
    if (file) return Start(url, std::move(file), options);
    // The request is finished before it is returned and has no thread, so callers handle a bad
    // path through the same polling as a failed transfer.
    std::shared_ptr<WebRequest> request(new WebRequest());
    request->url_ = url;
    request->Finish(Result::DataProcessingError, "Cannot write outside the data folder: '" + shortPath + "'");
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Start(const std::string& url, std::optional<std::filesystem::path> file,
                                              const Options& options) {
    // The constructor is private, which rules out make_shared here.
    std::shared_ptr<WebRequest> request(new WebRequest());
    request->url_ = url;
    if (!IsWebUrl(url)) {
        request->Finish(Result::ConnectionError, "Only http and https addresses can be fetched: '" + url + "'");
        return request;
    }
    request->toFile_ = file.has_value();
    if (file) request->filePath_ = std::move(*file);
    InitCurlOnce();
    try {
        // The thread gets a raw pointer because a shared one could make it the last owner, and the
        // destructor would then join its own thread. Options are copied since the caller's may be
        // gone by the time Run reads them. All fields Run needs are set above this point.
        request->thread_ = std::thread([raw = request.get(), options] { raw->Run(options); });
    } catch (const std::system_error&) {
        request->Finish(Result::ConnectionError, "No thread for the web request");
    }
    return request;
}

WebRequest::~WebRequest() {
    // Abort has to come before the join, or the destructor could wait for the whole download. The
    // join keeps the members alive until Run and its callbacks have stopped using them.
    Abort();
    if (thread_.joinable()) thread_.join();
}

float WebRequest::DownloadProgress() const {
    if (IsDone()) return 1;
    uint64_t expected = expectedBytes_.load(std::memory_order_relaxed);
    if (expected == 0) return 0;
    // 50 of 200 expected bytes gives 0.25. The cap covers a body that turns out longer than
    // announced.
    return std::min(1.f, static_cast<float>(static_cast<double>(DownloadedBytes()) / static_cast<double>(expected)));
}

const std::string& WebRequest::Error() const {
    static const std::string none;
    return IsDone() ? error_ : none;
}

const std::vector<uint8_t>& WebRequest::Data() const {
    static const std::vector<uint8_t> none;
    return IsDone() ? data_ : none;
}

std::string WebRequest::Text() const {
    const std::vector<uint8_t>& data = Data();
    return std::string(data.begin(), data.end());
}

std::filesystem::path WebRequest::PartPath() const {
    std::filesystem::path part = filePath_;
    part += kPartSuffix;
    return part;
}

void WebRequest::Finish(Result result, std::string error) {
    if (IsDone()) return;
    result_ = result;
    error_ = std::move(error);
    // This release store pairs with the acquire load in IsDone, so a thread that sees true also
    // sees the result, error, body and response code. Plain fields must not be written after it.
    done_.store(true, std::memory_order_release);
}

void WebRequest::Run(const Options& options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (toFile_) {
        // The error code is not looked at here: if the folder could not be made, fopen fails next
        // and reports it.
        fs::create_directories(filePath_.parent_path(), ec);
        part_ = std::fopen(PartPath().c_str(), "wb");
        if (!part_) return Finish(Result::DataProcessingError, "Cannot write " + filePath_.string());
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        if (part_) std::fclose(part_);
        return Finish(Result::ConnectionError, "The web client could not start");
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kWebProtocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Keeps libcurl from using signals for timeouts, which do not mix with transfers on several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(options.totalTimeout));
    // Fewer than 1 byte per second over the stall time counts as a stalled transfer.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // libcurl takes whole seconds here and 0 would switch the check off, so 1 is the least: 30 s
    // stays 30, and 0.5 s becomes 0 and is raised to 1.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, Milliseconds(options.stallTimeout) / 1000L));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WebRequestCallbacks::OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &WebRequestCallbacks::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &WebRequestCallbacks::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    CURLcode code = curl_easy_perform(curl);
    // Has to be read before the cleanup, which frees the handle.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &responseCode_);
    curl_easy_cleanup(curl);
    // fclose writes out what is still buffered, so a full disk may show only here. This must come
    // before Outcome reads writeFailed_.
    if (part_ && std::fclose(part_) != 0) writeFailed_ = true;
    part_ = nullptr;

    auto [result, error] = Outcome(code, errorText);
    if (toFile_ && result == Result::Success) {
        // The side file sits in the same folder, so the rename swaps in a complete body, and an
        // earlier file of that name stays intact until then.
        fs::rename(PartPath(), filePath_, ec);
        if (ec) std::tie(result, error) = std::pair(Result::DataProcessingError, "Cannot write " + filePath_.string());
    }
    if (toFile_ && result != Result::Success) fs::remove(PartPath(), ec);
    Finish(result, std::move(error));
}

std::pair<WebRequest::Result, std::string> WebRequest::Outcome(int curlCode, const char* errorText) const {
    auto code = static_cast<CURLcode>(curlCode);
    // Tested first because a failed write also makes libcurl return an error, which would
    // otherwise be reported as a connection problem.
    if (writeFailed_) return {Result::DataProcessingError, "Cannot write " + filePath_.string()};
    if (code != CURLE_OK) {
        // The buffer holds the more detailed message but may stay empty, and then the generic text
        // for the code is used.
        std::string text = errorText && *errorText ? errorText : curl_easy_strerror(code);
        return {Result::ConnectionError, std::move(text)};
    }
    // libcurl counts an HTTP error reply as a completed transfer, so the status is judged here. A
    // 404 gives the server's own status line, or "HTTP error 404" if none was kept.
    if (responseCode_ >= 400) {
        std::string text = statusLine_.empty() ? "HTTP error " + std::to_string(responseCode_) : statusLine_;
        return {Result::ProtocolError, std::move(text)};
    }
    return {Result::Success, {}};
}

}  // namespace engine::sdk
