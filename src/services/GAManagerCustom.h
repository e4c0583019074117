#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/sdk/Analytics.h"

// The game's own analytics events: levels and sessions started, ads placed and shown, levels ended and
// quit. Every event is logged and sent; unlike GAManager it has no switches and needs no asset.
class GAManagerCustom {
public:
    using Parameter = engine::sdk::AnalyticsParameter;

    // Switches analytics collection on and logs "Init GA".
    GAManagerCustom();

    // The single instance, made on first use.
    static GAManagerCustom* Instance();
    // Forgets the instance, so the next Instance() switches collection on again as a fresh start does.
    static void ResetForTests();

    void LogEvent(const std::string& name, std::span<const Parameter> parameters);
    // The same with one parameter, or none when parameter is null.
    void LogEvent(const std::string& name, const Parameter* parameter);
    void SetUserProperties(const std::string& name, const std::string& property);

    // "level_<level_id>"
    void TrackLevel(int level_id);
    // "session_<level_id>_<sessionOrder>", sessionOrder counting sessions from 0.
    void TrackSession(int level_id, int sessionOrder);
    void TrackPos_inter(int level_id, int sessionOrder);
    void TrackShow_Inter(int level_id, int sessionOrder);
    void TrackPos_Reward(int level_id, int sessionOrder);
    void TrackShow_reward(int level_id, int sessionOrder);
    // "level_end" with the level parameters, then "end_session_<level_id>_<sessionOrder>".
    void TrackSessionEnd(int level_id, int sessionOrder, const std::string& name, const std::string& genre,
                         const std::string& difficulty, const std::string& score, const std::string& location);
    // "level_end" with the level parameters, then "end_level_<level_id>".
    void TrackLevelEnd(int level_id, const std::string& name, const std::string& genre, const std::string& difficulty,
                       const std::string& score, const std::string& location);
    // "level_quit" with the level parameters, then "quit_level_<level_id>_<sessionOrder>" and
    // "quit_level_<level_id>".
    void TrackLevelQuit(int level_id, int sessionOrder, const std::string& name, const std::string& genre,
                        const std::string& difficulty, const std::string& score, const std::string& location);

private:
    static std::unique_ptr<GAManagerCustom> instance;

    // The seven parameters of "level_end" and "level_quit", in their fixed order; the accumulated
    // count is always sent without a value.
    static std::vector<Parameter> LevelParameters(const std::string& levelId, const std::string& name,
                                                  const std::string& genre, const std::string& difficulty,
                                                  const std::string& score, const std::string& location);
};
