/*
 * Keeps one live save record in memory and moves it to and from the save file. Setup finds or
 * makes the manager, loads the record, then hooks the scene, pause and quit events that later
 * trigger saves. Loading reads leniently and repairs the file, while saving first proves that the
 * new text reads back strictly. Between BeginLevel and EndLevel a snapshot stands in for the level
 * being played, so an unfinished home reaches neither the file nor, after EndLevel, the live
 * record.
 */
#include "src/core/save/LocalDataManager.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "src/core/DDOL.h"
#include "src/core/LoadSceneManager.h"
#include "src/core/LoadSource.h"
#include "src/core/save/BinaryDataManager.h"
#include "src/core/save/JsonTool.h"
#include "src/core/save/LocalData.h"

using Zav::Common::DDOL;

std::shared_ptr<LocalDataManager> LocalDataManager::instance;

void LocalDataManager::Reflect(engine::Reflector& r) { r.Field("userData", userData); }

LocalDataManager* LocalDataManager::Instance() {
    if (!instance) Setup();
    return instance.get();
}

void LocalDataManager::Setup() {
    instance = LoadSource::LoadObject<LocalDataManager>("Data manager");
    if (!instance) {
        // The asset's content is replaced by the loaded record anyway, so a made one serves as well.
        engine::Log::Warning("the \"Data manager\" asset is missing; the save record is kept without it");
        instance = std::make_shared<LocalDataManager>();
    }
    // The store's path is static and has to be set before LoadUserData reads through it.
    BinaryDataManager<LocalData>::dataPath = "/dt.zav";
    instance->LoadUserData();
    instance->Hook();
}

namespace {

std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    // Faults "a" and "b" become "a; b"; an empty list gives empty text.
    for (const std::string& fault : faults) text += (text.empty() ? "" : "; ") + fault;
    return text;
}

LocalData Holding(const UserData& record) {
    LocalData local;
    local.data[0] = JsonTool::SerializeObject(record);
    return local;
}

}  // namespace

// The record always comes from parsing the stored text, so every list is present from the first load
// on. Whatever fits is kept: one bad value costs that value, not the six homes.
void LocalDataManager::LoadUserData() {
    using Store = BinaryDataManager<LocalData>;
    LocalData local = Store::LoadData();
    std::vector<std::string> faults;
    std::optional<UserData> parsed = JsonTool::DeserializeFitting<UserData>(local.data[0], faults);
    if (!parsed) {
        // Nothing could be read, so the reset hands back a replacement object, and its text is
        // parsed in place of the old one.
        local = Store::KeepAsideAndReset(Joined(faults));
        parsed = JsonTool::DeserializeObject<UserData>(local.data[0]);
    } else if (!faults.empty()) {
        // Part of the text fitted: the old file is kept aside and the record as read, with
        // defaults for the faulty values, is handed over as the new content.
        Store::KeepAsideAndReset(Joined(faults), Holding(*parsed));
    }
    userData = parsed.value_or(UserData{});
}

void LocalDataManager::SaveLocalData() {
    engine::Log::Info("save data");
    LocalData local = Holding(RecordToSave());
    // The reader on the next start must take what is written now.
    std::string error;
    // This is the strict read: a single value of the wrong kind stops the save, where the lenient
    // read at load would only skip it.
    if (!JsonTool::DeserializeObject<UserData>(local.data[0], &error)) {
        engine::Log::Error("the save record would not read back ({}); the file is left as it is", error);
        return;
    }
    bool saved = BinaryDataManager<LocalData>::SaveData(local);
    // A file this run must leave alone is not retried: nothing would change.
    savePending_ = !saved && BinaryDataManager<LocalData>::keepFileReason.empty();
    if (savePending_)
        engine::Log::Warning("the save record is kept in memory and saved again at the next scene change");
}

UserData LocalDataManager::RecordToSave() {
    // With playingLevel_ at -1, Level returns null and the live record is saved whole.
    UserData::LevelData* playing = userData.Level(playingLevel_);
    // The level's last session marked it played: this play is the home now.
    if (playing && playing->isPlayed) playingLevel_ = -1;
    if (playingLevel_ < 0) return userData;
    UserData record = userData;
    // Only the played level is swapped. With level 2 unfinished, the copy takes level2 from
    // startRecord_ but its unlockedDoor from the live record, and the other five levels stay live.
    record.RestoreLevel(playingLevel_, startRecord_);
    return record;
}

void LocalDataManager::BeginLevel(int level) {
    UserData::LevelData* record = userData.Level(level);
    if (!record) return;
    // The snapshot comes before isPlayed is cleared; taken afterwards, it would restore a finished
    // home as an unplayed one.
    startRecord_ = userData;
    playingLevel_ = level;
    record->isPlayed = false;
}

void LocalDataManager::EndLevel() {
    UserData::LevelData* playing = userData.Level(playingLevel_);
    // A save made after the level was marked played has already set playingLevel_ to -1, so this
    // finds no record and the new home stays. Without such a save, isPlayed itself prevents the
    // restore.
    if (playing && !playing->isPlayed) userData.RestoreLevel(playingLevel_, startRecord_);
    playingLevel_ = -1;
}

std::string LocalDataManager::UserDataJson() const { return JsonTool::SerializeObject(userData); }

void LocalDataManager::Hook() {
    // Unhooking first keeps a repeated call from registering the same listeners twice.
    Unhook();
    LoadSceneManager::OnLoadSceneDone().AddListener(this, &LocalDataManager::OnSceneLoaded);
    DDOL* root = DDOL::Instance();
    if (!root) {
        engine::Log::Warning("no persistent root: the save record is saved only when asked");
        return;
    }
    root->OnApplicationPauseE.AddListener(this, &LocalDataManager::OnApplicationPause);
    root->OnApplicationQuitE.AddListener(this, &LocalDataManager::OnApplicationQuit);
    // Remembered so that Unhook removes the listeners from the root they were added to.
    hookedRoot_ = root;
}

void LocalDataManager::Unhook() {
    LoadSceneManager::OnLoadSceneDone().RemoveListener(this, &LocalDataManager::OnSceneLoaded);
    DDOL* root = hookedRoot_.Get();
    if (!root) return;
    root->OnApplicationPauseE.RemoveListener(this, &LocalDataManager::OnApplicationPause);
    root->OnApplicationQuitE.RemoveListener(this, &LocalDataManager::OnApplicationQuit);
    hookedRoot_ = nullptr;
}

void LocalDataManager::OnApplicationPause(bool paused) {
    engine::Log::Info("local data {}", paused ? "True" : "False");
    if (paused) SaveLocalData();
}

void LocalDataManager::OnApplicationQuit() { SaveLocalData(); }

void LocalDataManager::OnSceneLoaded(const std::string&) {
    if (savePending_) SaveLocalData();
}

void LocalDataManager::ResetForTests() {
    // The listeners were registered with this object's address, so they have to go before the
    // manager is released.
    if (instance) instance->Unhook();
    instance.reset();
}
