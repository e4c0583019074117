/*
 * Builds the game's level, session and ad event names and sends them to the analytics SDK without
 * any switch in between. Instance() creates the object on first use, and its constructor turns
 * collection on before an event can go out through it. The simple Track calls send one event whose
 * name carries the numbers. The end and quit calls first send a general event with the level
 * details as parameters, then one or two events without parameters whose names carry the level or
 * session.
 */
#include "src/services/GAManagerCustom.h"

#include "engine/core/Log.h"
#include "src/services/GAManager.h"

using engine::sdk::Analytics;

namespace {

// "<level>_<session>", both in plain decimal.
std::string LevelSession(int level, int session) { return std::to_string(level) + "_" + std::to_string(session); }

}  // namespace

std::unique_ptr<GAManagerCustom> GAManagerCustom::instance;

GAManagerCustom::GAManagerCustom() {
    Analytics::SetAnalyticsCollectionEnabled(true);
    engine::Log::Info("Init GA");
}

GAManagerCustom* GAManagerCustom::Instance() {
    // The constructor's side effects happen here, once for each instance made; later calls only
    // return the pointer.
    if (!instance) instance = std::make_unique<GAManagerCustom>();
    return instance.get();
}

void GAManagerCustom::ResetForTests() { instance.reset(); }

void GAManagerCustom::LogEvent(const std::string& name, std::span<const Parameter> parameters) {
    // Borrows GAManager's prefix so that both managers' events look the same in the log; that
    // class's debug switch is not consulted.
    engine::Log::Info("{}{}", Zav::AnalyticsLib::GAManager::kEventLogPrefix, name);
    Analytics::LogEvent(name, parameters);
}

void GAManagerCustom::LogEvent(const std::string& name, const Parameter* parameter) {
    // The span form does the work; a null pointer becomes an empty span, which is how the Track
    // calls send a bare name.
    LogEvent(name, parameter ? std::span(parameter, 1) : std::span<const Parameter>());
}

void GAManagerCustom::SetUserProperties(const std::string& name, const std::string& property) {
    Analytics::SetUserProperty(name, property);
}

void GAManagerCustom::TrackLevel(int level_id) { LogEvent("level_" + std::to_string(level_id), nullptr); }

void GAManagerCustom::TrackSession(int level_id, int sessionOrder) {
    LogEvent("session_" + LevelSession(level_id, sessionOrder), nullptr);
}

void GAManagerCustom::TrackPos_inter(int level_id, int sessionOrder) {
    LogEvent("inter_pos_" + LevelSession(level_id, sessionOrder), nullptr);
}

void GAManagerCustom::TrackShow_Inter(int level_id, int sessionOrder) {
    LogEvent("inter_show_" + LevelSession(level_id, sessionOrder), nullptr);
}

void GAManagerCustom::TrackPos_Reward(int level_id, int sessionOrder) {
    LogEvent("reward_pos_" + LevelSession(level_id, sessionOrder), nullptr);
}

void GAManagerCustom::TrackShow_reward(int level_id, int sessionOrder) {
    LogEvent("reward_show_" + LevelSession(level_id, sessionOrder), nullptr);
}

void GAManagerCustom::TrackSessionEnd(int level_id, int sessionOrder, const std::string& name, const std::string& genre,
                                      const std::string& difficulty, const std::string& score,
                                      const std::string& location) {
    // The same text serves as the "level_id" parameter and as the end of the second event's name:
    // level 3, session 1 gives "3_1" and "end_session_3_1".
    std::string levelId = LevelSession(level_id, sessionOrder);
    // The vector returned by LevelParameters is a temporary that lives until this statement ends,
    // so the span made from it stays valid throughout the call.
    LogEvent("level_end", LevelParameters(levelId, name, genre, difficulty, score, location));
    LogEvent("end_session_" + levelId, nullptr);
}

void GAManagerCustom::TrackLevelEnd(int level_id, const std::string& name, const std::string& genre,
                                    const std::string& difficulty, const std::string& score,
                                    const std::string& location) {
    // Here "level_id" is the bare level number, such as "3", whereas TrackSessionEnd sends "3_1"
    // under the same "level_end" event. Whoever reads that event has to expect both forms.
    std::string levelId = std::to_string(level_id);
    LogEvent("level_end", LevelParameters(levelId, name, genre, difficulty, score, location));
    LogEvent("end_level_" + levelId, nullptr);
}

void GAManagerCustom::TrackLevelQuit(int level_id, int sessionOrder, const std::string& name, const std::string& genre,
                                     const std::string& difficulty, const std::string& score,
                                     const std::string& location) {
    std::string levelId = LevelSession(level_id, sessionOrder);
    LogEvent("level_quit", LevelParameters(levelId, name, genre, difficulty, score, location));
    LogEvent("quit_level_" + levelId, nullptr);
    // The second name leaves the session out, so quits can be counted per level as well as per
    // session: level 3, session 1 sends "quit_level_3_1" and then "quit_level_3".
    LogEvent("quit_level_" + std::to_string(level_id), nullptr);
}

std::vector<GAManagerCustom::Parameter> GAManagerCustom::LevelParameters(const std::string& levelId,
                                                                         const std::string& name,
                                                                         const std::string& genre,
                                                                         const std::string& difficulty,
                                                                         const std::string& score,
                                                                         const std::string& location) {
    // The level id arrives as finished text, so the callers decide whether it includes the
    // session. The last entry has its key but no value.
    return {{"level_id", levelId},       {"level_name", name},   {"level_genre", genre},
            {"level_difficulty", difficulty}, {"level_score", score}, {"location", location},
            {"accummulated_count", std::nullopt}};
}
