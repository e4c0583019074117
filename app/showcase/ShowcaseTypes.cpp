#include "app/showcase/ShowcaseTypes.h"

#include "app/showcase/ShowcaseCounter.h"
#include "app/showcase/ShowcaseDrag.h"
#include "app/showcase/ShowcaseFill.h"
#include "engine/reflect/TypeRegistry.h"

namespace showcase {

void RegisterShowcaseTypes() {
    engine::TypeRegistry::RegisterComponent<ShowcaseDrag>();
    engine::TypeRegistry::RegisterComponent<ShowcaseFill>();
    engine::TypeRegistry::RegisterComponent<ShowcaseCounter>();
}

}  // namespace showcase
