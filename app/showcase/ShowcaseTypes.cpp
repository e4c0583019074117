/*
 * Makes the showcase components known to the engine's type registry; call it before loading
 * content that names them.
 */
#include "app/showcase/ShowcaseTypes.h"

#include "app/showcase/ShowcaseBurst.h"
#include "app/showcase/ShowcaseCounter.h"
#include "app/showcase/ShowcaseDrag.h"
#include "app/showcase/ShowcaseFill.h"
#include "app/showcase/ShowcaseScratch.h"
#include "engine/reflect/TypeRegistry.h"

namespace showcase {

// Registration is explicit, one line per class, so a new showcase component needs its own line
// here.
void RegisterShowcaseTypes() {
    engine::TypeRegistry::RegisterComponent<ShowcaseDrag>();
    engine::TypeRegistry::RegisterComponent<ShowcaseFill>();
    engine::TypeRegistry::RegisterComponent<ShowcaseCounter>();
    engine::TypeRegistry::RegisterComponent<ShowcaseBurst>();
    engine::TypeRegistry::RegisterComponent<ShowcaseScratch>();
}

}  // namespace showcase
