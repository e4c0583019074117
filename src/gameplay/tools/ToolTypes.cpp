/*
 * Hands the eight tool behaviours to the engine's type registry, one RegisterComponent call per
 * class. The calls are independent of each other and pass nothing but the class, so a new tool
 * needs its header included here and one more line in the function.
 */
#include "src/gameplay/tools/ToolTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/gameplay/tools/HammerControl.h"
#include "src/gameplay/tools/NailControl.h"
#include "src/gameplay/tools/ScrewControl.h"
#include "src/gameplay/tools/ScrewControl2.h"
#include "src/gameplay/tools/ScrewControl3.h"
#include "src/gameplay/tools/ShovelControl.h"
#include "src/gameplay/tools/TrolleyCartControl.h"
#include "src/gameplay/tools/WrenchControl.h"

void RegisterToolTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<HammerControl>();
    TypeRegistry::RegisterComponent<NailControl>();
    TypeRegistry::RegisterComponent<ScrewControl>();
    TypeRegistry::RegisterComponent<ScrewControl2>();
    TypeRegistry::RegisterComponent<ScrewControl3>();
    TypeRegistry::RegisterComponent<WrenchControl>();
    TypeRegistry::RegisterComponent<ShovelControl>();
    TypeRegistry::RegisterComponent<TrolleyCartControl>();
}
