#include "engine/render/SvgPrefetch.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Worker.h"
#include "engine/render/SvgDocument.h"
#include "engine/resource/AssetFiles.h"
#include "engine/resource/Resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Templates nest; a deeper chain than this is a loop or a fault the loader reports anyway.
constexpr int kMaxTemplateDepth = 16;

struct Parsed {
    bool done = false;
    std::unique_ptr<SvgDocument> document;
};

struct PrefetchState {
    std::mutex mutex;
    std::condition_variable finished;
    // By file: the asset root and the origin, so that a run under another root never takes them.
    std::unordered_map<std::string, std::shared_ptr<Parsed>> parsed;
    // Jobs posted and not yet finished or dropped.
    std::atomic<int> jobs{0};
    Worker worker;
};

PrefetchState& Shared() {
    static PrefetchState state;
    return state;
}

// Counts a job as finished when it is gone, run or dropped.
struct JobDone {
    ~JobDone() { Shared().jobs.fetch_sub(1); }
};

// Runs on the worker: every string of the JSON that names an SVG is parsed; one that names a
// template (a JSON file) is read for more. seen holds the origins already visited by this job.
void Visit(const nlohmann::json& json, const fs::path& root, std::set<std::string>& seen, int depth);

void ParseSvg(const fs::path& root, const std::string& origin) {
    PrefetchState& s = Shared();
    auto entry = std::make_shared<Parsed>();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.parsed.emplace((root / origin).string(), entry).second) return;
    }
    std::string text, failure;
    std::unique_ptr<SvgDocument> document;
    if (ReadFileText(root / origin, text)) document = SvgDocument::Parse(text, origin, &failure);
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        entry->document = std::move(document);
        entry->done = true;
    }
    s.finished.notify_all();
}

void VisitPath(const std::string& path, const fs::path& root, std::set<std::string>& seen, int depth) {
    if (!IsSafeResourcePath(path) || path.size() > 300) return;
    std::error_code ec;
    const std::string svg = "resources/" + path + ".svg";
    if (fs::is_regular_file(root / svg, ec)) {
        if (seen.insert(svg).second) ParseSvg(root, svg);
        return;
    }
    const std::string json = "resources/" + path + ".json";
    if (depth >= kMaxTemplateDepth || !fs::is_regular_file(root / json, ec) || !seen.insert(json).second) return;
    std::string text;
    if (!ReadFileText(root / json, text)) return;
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false, /*ignore_comments=*/true);
    if (!parsed.is_discarded()) Visit(parsed, root, seen, depth + 1);
}

void Visit(const nlohmann::json& json, const fs::path& root, std::set<std::string>& seen, int depth) {
    if (json.is_string()) return VisitPath(json.get_ref<const std::string&>(), root, seen, depth);
    if (!json.is_structured()) return;
    for (const nlohmann::json& child : json) Visit(child, root, seen, depth);
}

}  // namespace

void SvgPrefetch::Start(const std::string& jsonText) {
    auto json = std::make_shared<nlohmann::json>(nlohmann::json::parse(jsonText, nullptr, false, true));
    if (json->is_discarded()) return;
    fs::path root = Resources::AssetRoot();
    Shared().jobs.fetch_add(1);
    auto done = std::make_shared<JobDone>();
    Shared().worker.Post([json, root, done] {
        std::set<std::string> seen;
        Visit(*json, root, seen, 0);
    });
}

bool SvgPrefetch::Busy() { return Shared().jobs.load() > 0; }

std::unique_ptr<SvgDocument> SvgPrefetch::Take(const std::string& origin) {
    PrefetchState& s = Shared();
    std::unique_lock<std::mutex> lock(s.mutex);
    auto it = s.parsed.find((fs::path(Resources::AssetRoot()) / origin).string());
    if (it == s.parsed.end()) return nullptr;
    std::shared_ptr<Parsed> entry = it->second;
    s.parsed.erase(it);
    // Under way: finishing it is no slower than parsing it again here.
    s.finished.wait(lock, [&] { return entry->done; });
    return std::move(entry->document);
}

void SvgPrefetch::DropUntaken() {
    PrefetchState& s = Shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::erase_if(s.parsed, [](const auto& item) { return item.second->done; });
}

void SvgPrefetch::Stop() {
    PrefetchState& s = Shared();
    s.worker.Stop();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.parsed.clear();
}

}  // namespace engine
