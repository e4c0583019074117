#pragma once

#include "engine/scene/Behaviour.h"

namespace Zav::ActionLib {

// Marks an anchor point of a path with the direction a finger must move along the stretch that
// starts there.
class PointDir : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PointDir";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    enum class DirOption { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

    DirOption Dir() const { return dir; }

private:
    DirOption dir = DirOption::None;
};

}  // namespace Zav::ActionLib
