#include "src/core/save/LocalDataManager.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "src/core/DDOL.h"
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
    BinaryDataManager<LocalData>::dataPath = "/dt.zav";
    instance->LoadUserData();
    instance->Hook();
}

// The record always comes from parsing the stored text, so every list is present from the first load on.
void LocalDataManager::LoadUserData() {
    LocalData local = BinaryDataManager<LocalData>::LoadData();
    std::string error;
    std::optional<UserData> parsed = JsonTool::DeserializeObject<UserData>(local.data[0], &error);
    if (!parsed) {
        local = BinaryDataManager<LocalData>::KeepAsideAndReset(error);
        parsed = JsonTool::DeserializeObject<UserData>(local.data[0]);
    }
    userData = parsed.value_or(UserData{});
}

void LocalDataManager::SaveLocalData() {
    engine::Log::Info("save data");
    LocalData local;
    local.data[0] = UserDataJson();
    BinaryDataManager<LocalData>::SaveData(local);
}

std::string LocalDataManager::UserDataJson() const { return JsonTool::SerializeObject(userData); }

void LocalDataManager::Hook() {
    Unhook();
    DDOL* root = DDOL::Instance();
    if (!root) {
        engine::Log::Warning("no persistent root: the save record is saved only when asked");
        return;
    }
    root->OnApplicationPauseE.AddListener(this, &LocalDataManager::OnApplicationPause);
    root->OnApplicationQuitE.AddListener(this, &LocalDataManager::OnApplicationQuit);
    hookedRoot_ = root;
}

void LocalDataManager::Unhook() {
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

void LocalDataManager::ResetForTests() {
    if (instance) instance->Unhook();
    instance.reset();
}
