/*
 * Makes the UI usable from data: one call hands the component types to the type registry and ties
 * the ttf extension to Font::Load.
 */
#include "engine/ui/UiTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/AssetLoaders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiTypes() {
    TypeRegistry::RegisterComponent<Canvas>();
    TypeRegistry::RegisterComponent<CanvasScaler>();
    TypeRegistry::RegisterComponent<CanvasGroup>();
    TypeRegistry::RegisterComponent<Image>();
    TypeRegistry::RegisterComponent<Text>();
    TypeRegistry::RegisterComponent<Button>();
    TypeRegistry::RegisterComponent<EventTrigger>();
    TypeRegistry::RegisterComponent<ScrollRect>();
    TypeRegistry::RegisterComponent<RectClip>();
    // Text looks up its default font when first painted and does not retry a failure, so this must
    // run before any painting.
    RegisterAssetLoader(Font::kTypeName, "ttf", &Font::Load);
}

}  // namespace engine
