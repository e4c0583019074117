#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/resource/Asset.h"
#include "src/core/save/UserData.h"

namespace Zav::Common {
class DDOL;
}

// Owns the save record: loads it from the save file on first use, and writes it back when the
// application is paused or quits and whenever a level asks.
class LocalDataManager : public engine::Asset {
public:
    static constexpr const char* kTypeName = "LocalDataManager";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The manager, set up on first use: the "Data manager" asset, the record read from the save file,
    // and saves hooked to the persistent root's pause and quit events.
    static LocalDataManager* Instance();
    // The manager if it is set up; never sets it up (for code that runs as the program winds down).
    static LocalDataManager* Loaded() { return instance.get(); }

    // Writes the whole record to the save file now. A save that fails (a full disk, an I/O error) keeps
    // the record in memory and is tried again at every scene change until one goes through.
    void SaveLocalData();
    // True when the last save did not reach the file.
    bool SavePending() const { return savePending_; }

    // A level starts: its record as it is now is the home as last finished. Until the level's last
    // session marks the record played again, saves write that home, and EndLevel puts it back.
    void BeginLevel(int level);
    // The play scene is left: a level left before its end leaves the saved home as it was.
    void EndLevel();
    // Puts level's record back to the unbuilt home, keeps the items unlocked by a reward, and saves.
    void ResetLevel(int level);
    // The record as the pretty-printed JSON text a save stores.
    std::string UserDataJson() const;

    // Forgets the manager and unhooks it from the persistent root, so the next Instance() sets up
    // again (each test starts from its own data directory).
    static void ResetForTests();

    // The live record; every level reads and writes it directly.
    UserData userData;

private:
    static void Setup();
    void LoadUserData();
    void Hook();
    void Unhook();
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
    void OnSceneLoaded(const std::string& scene);
    // The record a save writes now: the live one, with the home of an unfinished level as it was.
    UserData RecordToSave();

    static std::shared_ptr<LocalDataManager> instance;

    engine::Ref<Zav::Common::DDOL> hookedRoot_;
    bool savePending_ = false;
    // The level being played (-1: none) and the whole record as it was when it started.
    int playingLevel_ = -1;
    UserData startRecord_;
};
