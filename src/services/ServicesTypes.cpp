/*
 * Makes the service classes known to the engine's type registry, seven as assets and three as
 * scene components. The registration calls take no arguments; the class alone, given as template
 * argument, tells the registry what it needs.
 */
#include "src/services/ServicesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/services/AdsConfig.h"
#include "src/services/AdsManager.h"
#include "src/services/BoolEventChannelSO.h"
#include "src/services/Bootstrap.h"
#include "src/services/FloatEventChannelSO.h"
#include "src/services/GAManager.h"
#include "src/services/IntEventChannelSO.h"
#include "src/services/LockRewardAdsController.h"
#include "src/services/PushMessageManager.h"
#include "src/services/VoidEventChannelSO.h"

void RegisterServicesTypes() {
    using engine::TypeRegistry;
    // Classes derived from engine::Asset, such as GAManager, belong in this group. A new one needs
    // its header included above and a line here.
    TypeRegistry::RegisterAsset<Zav::AnalyticsLib::GAManager>();
    TypeRegistry::RegisterAsset<Zav::AnalyticsLib::PushMessageManager>();
    TypeRegistry::RegisterAsset<Zav::AdMediation::AdsConfig>();
    TypeRegistry::RegisterAsset<Zav::Events::VoidEventChannelSO>();
    TypeRegistry::RegisterAsset<Zav::Events::BoolEventChannelSO>();
    TypeRegistry::RegisterAsset<Zav::Events::IntEventChannelSO>();
    TypeRegistry::RegisterAsset<Zav::Events::FloatEventChannelSO>();
    // Behaviours, such as LockRewardAdsController, are registered as components instead.
    TypeRegistry::RegisterComponent<Zav::AdMediation::AdsManager>();
    TypeRegistry::RegisterComponent<Zav::AdMediation::Bootstrap>();
    TypeRegistry::RegisterComponent<LockRewardAdsController>();
}
