#pragma once

#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Behaviour.h"
#include "src/common/CustomPath.h"

namespace Zav::ActionLib {

// Traces a path with a line renderer.
class DrawPath : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "DrawPath";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Gives the line pointNumb points: point i at the fraction i / pointNumb of the path, the last
    // one at its end.
    void RendererPath();

private:
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<CustomPath> path;
    int pointNumb = 0;
};

}  // namespace Zav::ActionLib
