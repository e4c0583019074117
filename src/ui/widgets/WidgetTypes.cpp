/*
 * Gathers the widget components' registration in one call; another component of this kind needs
 * its own line here.
 */
#include "src/ui/widgets/WidgetTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/ui/widgets/GridControlSize.h"
#include "src/ui/widgets/InternetCheckerCanvas.h"

void RegisterWidgetTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<GridControlSize>();
    TypeRegistry::RegisterComponent<InternetCheckerCanvas>();
}
