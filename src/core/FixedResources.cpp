/*
 * Builds the list of name and type pairs that the asset check looks up: a fixed table first, then
 * one template path per level taken from levels::All(). The names repeat the strings used where
 * the resources are loaded, such as "GameManager" and "LoadScene Canvas", so a rename has to be
 * made in both places.
 */
#include "src/core/FixedResources.h"

#include <string>

#include "engine/resource/Template.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/TouchScreenEffect.h"
#include "src/common/TweenManager.h"
#include "src/core/GameManager.h"
#include "src/core/save/LocalDataManager.h"
#include "src/levels/Levels.h"
#include "src/services/AdsConfig.h"
#include "src/services/GAManager.h"
#include "src/services/PushMessageManager.h"
#include "src/ui/DialogSO.h"

using Zav::AdMediation::AdsConfig;
using Zav::AnalyticsLib::GAManager;
using Zav::AnalyticsLib::PushMessageManager;

std::vector<engine::RequiredResource> FixedResources() {
    const char* kTemplate = engine::Template::kTypeName;
    // The advertising configuration is listed under both platform names, whichever platform the
    // check runs on.
    std::vector<engine::RequiredResource> required = {
        {"GameManager", GameManager::kTypeName},
        {"Data manager", LocalDataManager::kTypeName},
        {"Dialog Prefabs", DialogSO::kTypeName},
        {"ParticleSystem Call Master", ParticleSystemCallMaster::kTypeName},
        {"Touch screen effect", TouchScreenEffect::kTypeName},
        {"Morva manager", TweenManager::kTypeName},
        {GAManager::AssetName, GAManager::kTypeName},
        {PushMessageManager::AssetName, PushMessageManager::kTypeName},
        {AdsConfig::AssetNameAndroid, AdsConfig::kTypeName},
        {AdsConfig::AssetNameIOS, AdsConfig::kTypeName},
        {"LoadScene Canvas", kTemplate},
        {"Audio player", kTemplate},
        {"Tutorial Canvas", kTemplate},
    };
    // A level numbered 3 adds "Prefabs/Level/3", so the list follows the level table without an
    // edit here.
    for (const levels::LevelEntry& level : levels::All())
        required.push_back({"Prefabs/Level/" + std::to_string(level.number), kTemplate});
    return required;
}
