#include "src/services/ServicesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/services/GAManager.h"
#include "src/services/PushMessageManager.h"

void RegisterServicesTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterAsset<Zav::AnalyticsLib::GAManager>();
    TypeRegistry::RegisterAsset<Zav::AnalyticsLib::PushMessageManager>();
}
