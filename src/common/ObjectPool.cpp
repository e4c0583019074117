/*
 * Hands out copies of a template and takes them back for reuse, moving each between listAvailable
 * and listCurrent. GetObjInPool takes the copy at the front of the idle list and appends it to the
 * handed-out list; TakeObjBackInPool does the reverse. Both lists hold references that turn null
 * when a copy is destroyed elsewhere, so entries are checked before use.
 */
#include "src/common/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"

namespace {

void DropDead(std::vector<engine::Ref<engine::GameObject>>& list) {
    std::erase_if(list, [](const engine::Ref<engine::GameObject>& o) { return !o; });
}

}  // namespace

ObjectPool::ObjectPool(std::shared_ptr<engine::Template> prefab, engine::Transform* parent)
    : prefab(std::move(prefab)), parent(parent) {}

engine::GameObject* ObjectPool::GetObjInPool() {
    DropDead(listAvailable);
    if (listAvailable.empty()) InitantiateObj();
    if (listAvailable.empty()) return nullptr;
    engine::GameObject* obj = listAvailable.front().Get();
    listAvailable.erase(listAvailable.begin());
    DropDead(listCurrent);
    listCurrent.emplace_back(obj);
    return obj;
}

void ObjectPool::InitantiateObj() {
    if (!prefab) {
        engine::Log::Warning("ObjectPool: no template to copy; nothing added");
        return;
    }
    if (engine::GameObject* copy = engine::Instantiate(*prefab, parent.Get())) listAvailable.emplace_back(copy);
}

void ObjectPool::TakeObjBackInPool(engine::GameObject* obj) {
    auto it = std::find_if(listCurrent.begin(), listCurrent.end(),
                           [obj](const engine::Ref<engine::GameObject>& o) { return obj && o == obj; });
    if (it == listCurrent.end()) return;
    listCurrent.erase(it);
    listAvailable.emplace_back(obj);
    // Local values stay, so a copy keeps the template's own scale wherever it was shown.
    obj->GetTransform()->SetParent(parent.Get(), false);
    // Called last, so the callback finds the object already idle and under the parent.
    if (OnObjRemoved) OnObjRemoved(obj);
}

void ObjectPool::RemoveAllCurrentObj() {
    while (!listCurrent.empty()) {
        engine::GameObject* first = listCurrent.front().Get();
        // A destroyed copy is erased here because TakeObjBackInPool finds no match for null, and
        // the loop would never end.
        if (!first) {
            listCurrent.erase(listCurrent.begin());
            continue;
        }
        TakeObjBackInPool(first);
    }
}
