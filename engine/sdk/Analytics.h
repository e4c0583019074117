#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::sdk {

// What the analytics SDK's dependency check found; anything but Available means it cannot work.
enum class DependencyStatus { Available, UnavailableMissing, UnavailablePermission, UnavailableOther };
const char* ToString(DependencyStatus status);

// One event parameter: a name and a text value, or no value at all.
struct AnalyticsParameter {
    std::string name;
    std::optional<std::string> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

// One thing handed to the SDK, as a test capture sees it.
struct AnalyticsRecord {
    enum class Kind { Event, UserProperty };
    Kind kind = Kind::Event;
    std::string name;
    // An event's parameters, in the order they were given.
    std::vector<AnalyticsParameter> parameters;
    // A user property's value.
    std::string value;
};

// The analytics SDK's stand-in. Events and user properties are appended, one JSON object a line, to
// kEventFile in Application::PersistentDataPath():
//   {"t": "2024-05-01T09:30:00.250Z", "install": "<id>", "event": "level_1", "params": {"level_id": "1"}}
//   {"t": "...", "install": "<id>", "user_property": "name", "value": "text"}
// Nothing is written while collection is off (the default, until the game switches it on) or when the
// data path is empty, and nothing outside the data folder. "install" is a random id made once per
// install and kept in kInstallIdFile. Everything but the dependency check's callback runs on the main
// thread.
class Analytics {
public:
    static constexpr const char* kEventFile = "analytics.jsonl";
    // Once the event file has grown past this many bytes it becomes kOlderEventFile (replacing the one
    // before) and a new one starts: the newest events are kept, and the two files stay bounded.
    static constexpr uintmax_t kMaxEventFileBytes = 256 * 1024;
    static constexpr const char* kOlderEventFile = "analytics.1.jsonl";
    static constexpr const char* kInstallIdFile = "analytics_id";
    // Random bytes in the install id (twice as many hex digits).
    static constexpr size_t kInstallIdBytes = 16;

    using DependencyCallback = std::function<void(DependencyStatus)>;
    // What tests make the next checks report, after this many seconds (real time). Without a status
    // the real check runs: it makes the data folder if needed and tests that it can be written.
    struct DependencyScript {
        std::optional<DependencyStatus> status;
        double delaySeconds = 0;
    };

    // Checks (and fixes where it can) what the SDK needs, on the analytics worker thread. onDone runs
    // on that worker thread, never on the main thread: it should only store the status and set an
    // atomic flag that the main thread polls once per frame. It is not called when Shutdown comes first,
    // and it is called at once with UnavailableOther when no worker thread can be started.
    static void CheckAndFixDependenciesAsync(DependencyCallback onDone);
    static void ScriptDependencyCheck(DependencyScript script);

    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool IsAnalyticsCollectionEnabled();

    static void LogEvent(const std::string& name, std::span<const AnalyticsParameter> parameters = {});
    static void SetUserProperty(const std::string& name, const std::string& value);

    // This install's id, made and kept on first use; empty when there is no data folder or it cannot
    // be written.
    static std::string AppInstanceId();

    // While set, every event and user property collection lets through is also appended here.
    static void SetCapture(std::vector<AnalyticsRecord>* records);

    // Drops checks still waiting (their callbacks never run) and joins the worker; called at shutdown
    // and between tests.
    static void Shutdown();
};

}  // namespace engine::sdk
