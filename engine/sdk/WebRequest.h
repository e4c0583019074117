#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine::sdk {

// One HTTP(S) GET, run by libcurl on a thread of its own and polled by the main thread once per
// frame. The body is kept in memory, or written to a file under the data directory. Only http and
// https addresses are fetched, redirects included; anything else fails at once.
//   auto request = WebRequest::Get("https://example.com/news.json");
//   ... every frame: if (request->IsDone()) use request->Text();
// Dropping the last handle to a request that is still running aborts it and waits for its thread.
class WebRequest {
public:
    // ProtocolError: the server answered with an error status (400 and above). DataProcessingError:
    // the body arrived but could not be kept (its file could not be written).
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    // Seconds. A request fails when it cannot connect in time or when no byte arrives for
    // stallTimeout; a total of 0 sets no limit on the whole transfer.
    struct Options {
        double connectTimeout = 15;
        double stallTimeout = 30;
        double totalTimeout = 0;
    };

    // Starts a download into memory.
    static std::shared_ptr<WebRequest> Get(const std::string& url, const Options& options);
    static std::shared_ptr<WebRequest> Get(const std::string& url) { return Get(url, Options{}); }
    // Starts a download into the file at shortPath under the data directory (the folders on the
    // way are made). The file is written only when the transfer succeeds; a path that would leave
    // the data directory fails at once.
    static std::shared_ptr<WebRequest> GetToFile(const std::string& url, const std::string& shortPath,
                                                 const Options& options);
    static std::shared_ptr<WebRequest> GetToFile(const std::string& url, const std::string& shortPath) {
        return GetToFile(url, shortPath, Options{});
    }

    // Where shortPath lies under dataDir, or nothing when it is empty, absolute, holds "..", or
    // leads outside dataDir through a symbolic link. dataDir must be set.
    static std::optional<std::filesystem::path> ResolveDataPath(const std::filesystem::path& dataDir,
                                                                std::string_view shortPath);
    // Whether the address is an http or https one.
    static bool IsWebUrl(std::string_view url);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return url_; }
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // The share of the body received, 0..1; 0 while the size is unknown, 1 once done.
    float DownloadProgress() const;
    uint64_t DownloadedBytes() const { return downloadedBytes_.load(std::memory_order_relaxed); }

    // The rest may be read once IsDone is true; before that they hold their defaults.
    Result GetResult() const { return IsDone() ? result_ : Result::InProgress; }
    bool Succeeded() const { return GetResult() == Result::Success; }
    // Why it failed, empty on success: a connection problem or "HTTP/1.1 404 Not Found".
    const std::string& Error() const;
    // The server's status code; 0 when none was received.
    long ResponseCode() const { return IsDone() ? responseCode_ : 0; }
    // The body of a download into memory.
    const std::vector<uint8_t>& Data() const;
    std::string Text() const;
    // Where a download into a file was written.
    const std::filesystem::path& FilePath() const { return filePath_; }

    // Asks the transfer to stop; it then ends as a connection error.
    void Abort() { abort_.store(true, std::memory_order_relaxed); }

private:
    WebRequest() = default;
    static std::shared_ptr<WebRequest> Start(const std::string& url, std::optional<std::filesystem::path> file,
                                             const Options& options);
    // The worker thread's part; the last thing it does is publish done_.
    void Run(const Options& options);
    // The result and error text of a finished transfer, from libcurl's code.
    std::pair<Result, std::string> Outcome(int curlCode, const char* errorText) const;
    // Settles the outcome and publishes done_; only the first call counts.
    void Finish(Result result, std::string error);
    // libcurl's callbacks for the transfer, run on the worker thread.
    friend struct WebRequestCallbacks;
    // A file download keeps its body in this file until the transfer succeeds.
    std::filesystem::path PartPath() const;

    std::string url_;
    std::filesystem::path filePath_;
    bool toFile_ = false;
    std::vector<uint8_t> data_;
    std::FILE* part_ = nullptr;
    bool writeFailed_ = false;
    // The last status line the server sent ("HTTP/1.1 404 Not Found").
    std::string statusLine_;
    Result result_ = Result::InProgress;
    std::string error_;
    long responseCode_ = 0;
    std::atomic<uint64_t> downloadedBytes_{0};
    std::atomic<uint64_t> expectedBytes_{0};
    std::atomic<bool> abort_{false};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

const char* ToString(WebRequest::Result result);

}  // namespace engine::sdk
