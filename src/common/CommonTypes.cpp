/*
 * Hands the engine's type registry the component and asset types of the shared toolkit, so it is
 * one flat list of calls with no state of its own. Behaviours go in as components and
 * configuration types as assets, while one type gets a loader function instead. A new shared type
 * needs its own line here.
 */
#include "src/common/CommonTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/AssetLoaders.h"
#include "src/common/AlphaHit.h"
#include "src/common/CustomPath.h"
#include "src/common/DragFollowPath.h"
#include "src/common/DragObject.h"
#include "src/common/DrawPath.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/PointDir.h"
#include "src/common/SpriteSheetSO.h"
#include "src/common/TouchScreenEffect.h"
#include "src/common/TouchScreenEffectStarter.h"
#include "src/common/TweenManager.h"
#include "src/common/zav/AlphaHit.h"
#include "src/common/zav/TweenManager.h"

void RegisterCommonTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<AlphaHit>();
    // A different class from the global AlphaHit above; the namespace is all that tells the two
    // apart here.
    TypeRegistry::RegisterComponent<Zav::Common::AlphaHit>();
    TypeRegistry::RegisterAsset<SpriteSheetSO>();
    TypeRegistry::RegisterAsset<ParticleSystemCallMaster>();
    TypeRegistry::RegisterAsset<TouchScreenEffect>();
    TypeRegistry::RegisterComponent<TouchScreenEffectStarter>();
    TypeRegistry::RegisterAsset<TweenManager>();
    // Registered by type name, the extension "json" and a loading function, unlike the global
    // TweenManager, which goes through RegisterAsset.
    engine::RegisterAssetLoader(Zav::Common::TweenManager::kTypeName, "json", &Zav::Common::TweenManager::LoadAsset);
    TypeRegistry::RegisterComponent<Zav::ActionLib::CustomPath>();
    TypeRegistry::RegisterComponent<Zav::ActionLib::PointDir>();
    TypeRegistry::RegisterComponent<Zav::ActionLib::DragFollowPath>();
    TypeRegistry::RegisterComponent<Zav::ActionLib::DragObject>();
    TypeRegistry::RegisterComponent<Zav::ActionLib::DrawPath>();
}
