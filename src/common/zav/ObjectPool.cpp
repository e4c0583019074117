/*
 * Destroys idle pooled objects through the world each one belongs to, skipping references that no
 * longer lead to one.
 */
#include "src/common/zav/ObjectPool.h"

#include "engine/scene/World.h"

namespace Zav::Common {

void ObjectPool::DestroyListAvailable() {
    for (const engine::Ref<engine::GameObject>& ref : listAvailable)
        if (engine::GameObject* obj = ref.Get(); obj && obj->GetWorld()) obj->GetWorld()->Destroy(obj);
    listAvailable.clear();
}

}  // namespace Zav::Common
