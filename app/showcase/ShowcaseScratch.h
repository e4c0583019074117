#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class ScratchSurface;
}

namespace showcase {

// Rubs a scratch surface along a path of points (its local canvas units) over `duration` seconds,
// as a finger would, then leaves it half revealed for the child to finish.
class ShowcaseScratch : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ShowcaseScratch";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

protected:
    void Update() override;

private:
    // The point a fraction 0..1 along the path, each segment taking an equal share of the time.
    glm::vec2 PointAt(float fraction) const;

    engine::Ref<engine::ScratchSurface> surface_;
    std::vector<glm::vec2> path_;
    float duration_ = 2;  // seconds
    float elapsed_ = 0;
};

}  // namespace showcase
