/*
 * Registers the concrete characters as components with the engine's type registry.
 */
#include "src/gameplay/characters/CharacterTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/gameplay/characters/BoltoAnimControl.h"
#include "src/gameplay/characters/DumbleAnimControl.h"
#include "src/gameplay/characters/KestroAnimControl.h"
#include "src/gameplay/characters/RunaAnimControl.h"

// CharacterAnimControl itself is not registered: CaptureFrame is pure virtual there, so it can't
// be instantiated.
void RegisterCharacterTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<KestroAnimControl>();
    TypeRegistry::RegisterComponent<RunaAnimControl>();
    TypeRegistry::RegisterComponent<BoltoAnimControl>();
    TypeRegistry::RegisterComponent<DumbleAnimControl>();
}
