#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/resource/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// A pool of copies of one object template. Copies are made only when none is idle and are never
// destroyed by the pool; a returned copy waits under the pool's parent until it is handed out again.
// Copies destroyed elsewhere (with the object they were attached to) simply drop out of the lists.
class ObjectPool {
public:
    ObjectPool(std::shared_ptr<engine::Template> prefab, engine::Transform* parent);

    // Called with each object returned to the pool, so that its owner can hide or reset it.
    std::function<void(engine::GameObject*)> OnObjRemoved;
    // Objects handed out, oldest first.
    std::vector<engine::Ref<engine::GameObject>> listCurrent;
    // Objects ready to hand out, next first.
    std::vector<engine::Ref<engine::GameObject>> listAvailable;

    // The first idle object (a new copy when none is idle), now counted as handed out. Its active
    // state is left as it was: the caller shows it. Null, with a log line, when no copy can be made.
    engine::GameObject* GetObjInPool();
    // Adds one new copy of the template, under the parent, to the idle list.
    void InitantiateObj();
    // Takes a handed-out object back: idle again, under the parent, then OnObjRemoved. An object
    // the pool did not hand out is left alone.
    void TakeObjBackInPool(engine::GameObject* obj);
    // Takes back every handed-out object, oldest first.
    void RemoveAllCurrentObj();

private:
    std::shared_ptr<engine::Template> prefab;
    engine::Ref<engine::Transform> parent;
};
