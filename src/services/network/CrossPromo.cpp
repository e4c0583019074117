/*
 * Hands the authored icons to the item objects under content when the panel starts, matching them
 * by index.
 */
#include "src/services/network/CrossPromo.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/services/network/ItemCrossPromo.h"

void CrossPromo::Reflect(engine::Reflector& r) {
    r.Field("itemPre", itemPre);
    r.Field("content", content, engine::FieldFlags::Required);
    r.Field("icons", icons, engine::FieldFlags::Required);
}

void CrossPromo::Start() {
    engine::Transform* items = content.Get();
    if (!items) return;
    for (int i = 0; i < items->ChildCount(); ++i) {
        auto* item = items->GetChild(i)->GetGameObject()->GetComponent<ItemCrossPromo>();
        // A child without the item component still uses up its index: if child 1 has none, icon 1
        // is skipped and child 2 gets icon 2.
        if (!item) continue;
        if (size_t(i) >= icons.size()) {
            engine::Log::Warning("CrossPromo: no icon for item {} of {}", i, GetGameObject()->Path());
            // Indexes only grow, so no later child could have an icon either; one warning is
            // enough.
            break;
        }
        item->InitItem(icons[size_t(i)]);
    }
}
