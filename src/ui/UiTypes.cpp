/*
 * Hands the UI behaviours and one asset type to the engine's registry in a single call. Only the
 * types are passed, with no names or fields, and a new UI component needs its own line here.
 */
#include "src/ui/UiTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/ui/CustomButton.h"
#include "src/ui/Dialog.h"
#include "src/ui/DialogBase.h"
#include "src/ui/DialogSO.h"
#include "src/ui/GrownUpsPanel.h"
#include "src/ui/HoldToOpen.h"
#include "src/ui/PreviewDialog.h"
#include "src/ui/ShortcutKeys.h"
#include "src/ui/TutorialManager.h"

void RegisterUiTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<CustomButton>();
    TypeRegistry::RegisterComponent<Dialog>();
    TypeRegistry::RegisterComponent<DialogBase>();
    TypeRegistry::RegisterComponent<PreviewDialog>();
    TypeRegistry::RegisterComponent<GrownUpsPanel>();
    TypeRegistry::RegisterComponent<HoldToOpen>();
    TypeRegistry::RegisterComponent<ShortcutKeys>();
    // DialogSO goes in as an asset, unlike the components around it.
    TypeRegistry::RegisterAsset<DialogSO>();
    TypeRegistry::RegisterComponent<Tutorial::TutorialManager>();
}
