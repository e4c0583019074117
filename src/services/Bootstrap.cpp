/*
 * Marks its object to survive scene loads, then fetches or builds the ad manager and moves it
 * underneath, if there is one.
 */
#include "src/services/Bootstrap.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/services/AdsManager.h"

namespace Zav::AdMediation {

void Bootstrap::Awake() {
    GetGameObject()->GetWorld()->DontDestroyOnLoad(GetGameObject());
    if (AdsManager* manager = AdsManager::Instance()) manager->Preload(GetTransform());
}

}  // namespace Zav::AdMediation
