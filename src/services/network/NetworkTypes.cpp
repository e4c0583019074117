/*
 * Hands three behaviour types to the engine's type registry in one call, so the caller needs none
 * of their headers.
 */
#include "src/services/network/NetworkTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/services/network/CrossPromo.h"
#include "src/services/network/ItemCrossPromo.h"
#include "src/services/network/ParentalGate.h"

void RegisterNetworkTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<CrossPromo>();
    TypeRegistry::RegisterComponent<ItemCrossPromo>();
    TypeRegistry::RegisterComponent<ParentalGate>();
}
