/*
 * Appends analytics records to a JSON-lines file in the data folder and runs the dependency check
 * on a worker thread. Events and user properties both become a record that goes through Send,
 * which drops it while collection is off, writes it, then hands it to the capture. One
 * function-local state holds the switch, capture, script and worker. The check takes copies of its
 * inputs before it is posted, so the worker does not read that state.
 */
#include "engine/sdk/Analytics.h"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/sdk/KeptId.h"
#include "engine/core/Worker.h"

namespace engine::sdk {
namespace {

struct AnalyticsState {
    bool collectionEnabled = false;
    // Not owned: the vector must outlive its use here, until SetCapture is given null or another
    // one.
    std::vector<AnalyticsRecord>* capture = nullptr;
    Analytics::DependencyScript script;
    Worker worker;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

// Runs on the worker thread: the SDK keeps its queue in the data folder, so it needs one it can write.
DependencyStatus CheckDataFolder(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return DependencyStatus::UnavailableMissing;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // A folder that already exists leaves ec clear, so this means it could not be made.
    if (ec) return DependencyStatus::UnavailablePermission;
    if (::access(dataDir.c_str(), W_OK) != 0) return DependencyStatus::UnavailablePermission;
    return DependencyStatus::Available;
}

// UTC, to the millisecond: 2024-05-01T09:30:00.250Z.
std::string IsoTimeNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part of the second that strftime cannot print: 1714555800250 ms gives
    // 250, and a remainder of 7 is padded to 007.
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", text, millis);
}

nlohmann::ordered_json ToJson(const AnalyticsRecord& record) {
    nlohmann::ordered_json line;
    line["t"] = IsoTimeNow();
    line["install"] = Analytics::AppInstanceId();
    if (record.kind == AnalyticsRecord::Kind::UserProperty) {
        line["user_property"] = record.name;
        line["value"] = record.value;
        return line;
    }
    line["event"] = record.name;
    // This reference points into line, whose ordered storage may move when a key is added, so add
    // no key to line while params is in use.
    nlohmann::ordered_json& params = line["params"] = nlohmann::ordered_json::object();
    // A repeated name keeps its first position but takes the last value; a parameter without a
    // value becomes JSON null.
    for (const AnalyticsParameter& p : record.parameters)
        params[p.name] = p.value ? nlohmann::ordered_json(*p.value) : nlohmann::ordered_json(nullptr);
    return line;
}

void Append(const AnalyticsRecord& record) {
    const std::string& dataDir = Application::PersistentDataPath();
    if (dataDir.empty()) return;
    // Text that is not UTF-8 is written with replacement characters rather than dropping the line.
    std::string text = ToJson(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::filesystem::path file = std::filesystem::path(dataDir) / Analytics::kEventFile;
    std::error_code ec;
    // file_size returns the largest uintmax_t on failure, so a missing file passes the comparison
    // and only !ec stops the rename. The size is tested before writing: at exactly 262144 bytes
    // the line is still appended, and one byte more starts a new file.
    if (std::filesystem::file_size(file, ec) > Analytics::kMaxEventFileBytes && !ec)
        std::filesystem::rename(file, std::filesystem::path(dataDir) / Analytics::kOlderEventFile, ec);
    std::ofstream out(file, std::ios::app);
    if (!(out << text << '\n')) Log::Warning("analytics: cannot write {}", file.string());
}

void Send(AnalyticsRecord record) {
    AnalyticsState& state = State();
    if (!state.collectionEnabled) return;
    Append(record);
    // Comes last because it moves the record away; the capture gets it even when nothing could be
    // written.
    if (state.capture) state.capture->push_back(std::move(record));
}

}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

void Analytics::CheckAndFixDependenciesAsync(DependencyCallback onDone) {
    AnalyticsState& state = State();
    std::filesystem::path dataDir = Application::PersistentDataPath();
    std::optional<DependencyStatus> scripted = state.script.status;
    // Copying onDone, not moving it, keeps it callable below if posting fails. A script set later
    // does not alter a check already posted.
    auto check = [onDone, dataDir, scripted] {
        DependencyStatus status = scripted ? *scripted : CheckDataFolder(dataDir);
        if (onDone) onDone(status);
    };
    if (state.worker.Post(std::move(check), state.script.delaySeconds)) return;
    Log::Error("analytics: no thread for the dependency check");
    // Here the callback runs on the calling thread, before this method returns.
    if (onDone) onDone(DependencyStatus::UnavailableOther);
}

void Analytics::ScriptDependencyCheck(DependencyScript script) { State().script = script; }

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) { State().collectionEnabled = enabled; }

bool Analytics::IsAnalyticsCollectionEnabled() { return State().collectionEnabled; }

void Analytics::LogEvent(const std::string& name, std::span<const AnalyticsParameter> parameters) {
    // The parameters are copied into the record, so the caller's span need only last for this
    // call.
    Send({AnalyticsRecord::Kind::Event, name, {parameters.begin(), parameters.end()}, {}});
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    Send({AnalyticsRecord::Kind::UserProperty, name, {}, value});
}

// Read from its file every time: events are few, and the file stays the one truth even when the data
// folder is changed or cleared while the game runs.
std::string Analytics::AppInstanceId() {
    return KeptId::LoadOrMake(Application::PersistentDataPath(), kInstallIdFile, kInstallIdBytes).value_or("");
}

void Analytics::SetCapture(std::vector<AnalyticsRecord>* records) { State().capture = records; }

void Analytics::Shutdown() { State().worker.Stop(); }

}  // namespace engine::sdk
