/*
 * Sets the alpha threshold of the image on the same object once, in Awake; without an image it
 * only logs a warning.
 */
#include "src/common/AlphaHit.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void AlphaHit::Awake() {
    auto* image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Warning("AlphaHit on '{}' has no image beside it", GetGameObject()->Path());
        return;
    }
    image->SetAlphaHitTestMinimumThreshold(kThreshold);
}
