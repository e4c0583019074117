/*
 * Moves a set of objects to one place and scale, and later back again. BringCloser notes each
 * object's position and scale by index, and PutBack sends the objects to those notes, so
 * BringCloser has to run first. Both go through MoveAll, which starts the tweens that Stop ends.
 */
#include "src/levels/level5/Lv5_CloserLook.h"

#include <utility>

#include "engine/reflect/Reflector.h"
#include "engine/tween/Tweens.h"
#include "src/common/TweenManager.h"

namespace Level5 {

void Lv5_CloserLook::Reflect(engine::Reflector& r) {
    r.Field("objects", objects);
    r.Field("place", place);
    r.Field("seconds", seconds);
}

void Lv5_CloserLook::BringCloser(std::function<void()> onDone) {
    stoodAt_.clear();
    stoodScale_.clear();
    for (const auto& object : objects) {
        // A missing object still gets an entry, so index i means the same object in every list.
        stoodAt_.push_back(object ? object->Position() : glm::vec3(0));
        stoodScale_.push_back(object ? object->LocalScale() : glm::vec3(1));
    }
    if (!place) return MoveAll(stoodAt_, stoodScale_, std::move(onDone));
    // Each keeps its own depth, so the drawing order stays.
    std::vector<glm::vec3> at = stoodAt_;
    for (glm::vec3& p : at) p = {place->Position().x, place->Position().y, p.z};
    MoveAll(at, std::vector<glm::vec3>(objects.size(), place->LocalScale()), std::move(onDone));
}

void Lv5_CloserLook::PutBack(std::function<void()> onDone) { MoveAll(stoodAt_, stoodScale_, std::move(onDone)); }

void Lv5_CloserLook::Stop() {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (!tweens) return;
    for (const auto& object : objects)
        if (object) tweens->Kill(object.Get());
}

void Lv5_CloserLook::MoveAll(const std::vector<glm::vec3>& at, const std::vector<glm::vec3>& scale,
                             std::function<void()> onDone) {
    engine::Tween last;
    // PutBack without an earlier BringCloser finds at empty, so nothing moves and onDone runs at
    // once.
    for (size_t i = 0; i < objects.size() && i < at.size(); ++i) {
        engine::Transform* object = objects[i].Get();
        if (!object) continue;
        TweenManager::TweenMoveTime(object, at[i], seconds, false);
        last = TweenManager::TweenScaleTime(object, scale[i], seconds);
    }
    if (!last.IsActive()) {
        if (onDone) onDone();
        return;
    }
    // All moves start together and last the same seconds, so the scale tween started last can
    // report for the whole set.
    last.OnComplete(std::move(onDone));
}

}  // namespace Level5
