#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"

namespace engine {
class Reflector;
}  // namespace engine

namespace Level5 {

// A few objects brought closer to the child for a while, as a camera would zoom: each glides to one
// place and grows to that place's scale, and later goes back to where it stood, as big as it was.
// The objects' parents are the same size, so that one scale fits them all.
class Lv5_CloserLook {
public:
    void Reflect(engine::Reflector& r);

    // onDone runs when all have arrived (at once with nothing to move).
    void BringCloser(std::function<void()> onDone);
    void PutBack(std::function<void()> onDone);
    // Stops the moves where they are.
    void Stop();

    std::vector<engine::Ref<engine::Transform>> objects;
    // Its world position is where the objects go, its local scale the scale they take.
    engine::Ref<engine::Transform> place;
    float seconds = 0.6f;

private:
    // Moves object i to at[i] with scale[i].
    void MoveAll(const std::vector<glm::vec3>& at, const std::vector<glm::vec3>& scale, std::function<void()> onDone);

    std::vector<glm::vec3> stoodAt_;
    std::vector<glm::vec3> stoodScale_;
};

}  // namespace Level5
