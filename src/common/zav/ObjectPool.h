#pragma once

#include <memory>
#include <vector>

#include "src/common/ObjectPool.h"

namespace Zav::Common {

// The shared library's edition of the object pool: the same rules as ::ObjectPool, with RemoveObj in
// place of TakeObjBackInPool, read-only lists, and a way to destroy the idle copies.
class ObjectPool : private ::ObjectPool {
public:
    ObjectPool(std::shared_ptr<engine::Template> prefab, engine::Transform* spawnerTrans)
        : ::ObjectPool(std::move(prefab), spawnerTrans) {}

    using ::ObjectPool::OnObjRemoved;
    using ::ObjectPool::GetObjInPool;
    using ::ObjectPool::InitantiateObj;
    using ::ObjectPool::RemoveAllCurrentObj;

    const std::vector<engine::Ref<engine::GameObject>>& ListCurrent() const { return listCurrent; }
    const std::vector<engine::Ref<engine::GameObject>>& ListAvailable() const { return listAvailable; }

    // Takes a handed-out object back (see ::ObjectPool::TakeObjBackInPool).
    void RemoveObj(engine::GameObject* obj) { TakeObjBackInPool(obj); }
    // Destroys every idle copy, first to last, and empties the idle list.
    void DestroyListAvailable();
};

}  // namespace Zav::Common
