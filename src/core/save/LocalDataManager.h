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

    // Writes the whole record to the save file now.
    void SaveLocalData();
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

    static std::shared_ptr<LocalDataManager> instance;

    engine::Ref<Zav::Common::DDOL> hookedRoot_;
};
