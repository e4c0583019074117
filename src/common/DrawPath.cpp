/*
 * Samples a path at even fractions of its length and hands the positions to a line renderer. The
 * line is a snapshot, so RendererPath must be called again after the path changes.
 */
#include "src/common/DrawPath.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"

namespace Zav::ActionLib {

void DrawPath::Reflect(engine::Reflector& r) {
    r.Field("line", line, engine::FieldFlags::Required);
    r.Field("path", path, engine::FieldFlags::Required);
    r.Field("pointNumb", pointNumb);
}

void DrawPath::RendererPath() {
    if (!line || !path) {
        engine::Log::Warning("DrawPath on '{}' needs a line and a path", GetGameObject()->Path());
        return;
    }
    std::vector<glm::vec3> points;
    // With pointNumb 5 this adds the fractions 0, 0.2, 0.4 and 0.6, and the end follows below. A
    // count of zero or less gives the line an empty list.
    for (int i = 0; i + 1 < pointNumb; ++i) points.push_back(path->GetPos(static_cast<float>(i) / pointNumb));
    if (pointNumb > 0) points.push_back(path->GetPos(1.f));
    line->SetPositions(std::move(points));
}

}  // namespace Zav::ActionLib
