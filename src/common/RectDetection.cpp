/*
 * Keeps a world-space copy of a UI rectangle and tests or clamps points against it. The copy is
 * taken only in ChangeRect, so later moves of the UI element need another call.
 */
#include "src/common/RectDetection.h"

#include <algorithm>

#include "engine/scene/RectTransform.h"

namespace Zav::ActionLib {

RectDetection::RectDetection(const engine::RectTransform* rectTrans, float scale) : canvasScaler(scale) {
    ChangeRect(rectTrans);
}

void RectDetection::ChangeRect(const engine::RectTransform* rectTrans) {
    if (!rectTrans) return;
    glm::vec2 size = rectTrans->Size() * canvasScaler;
    glm::vec3 centre = rectTrans->Position();
    // Size 200 x 100 at scale 0.01, centred on (1, 2), gives x 0, y 1.5, width 2, height 1.
    rect = {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

bool RectDetection::CheckIn(const engine::Transform* trans) const { return trans && CheckIn(trans->Position()); }

bool RectDetection::CheckIn(glm::vec3 pos) const {
    return rect.x <= pos.x && pos.x < rect.x + rect.width && rect.y <= pos.y && pos.y < rect.y + rect.height;
}

glm::vec3 RectDetection::NearPos(glm::vec3 pos) const {
    return {std::clamp(pos.x, rect.x, rect.x + rect.width), std::clamp(pos.y, rect.y, rect.y + rect.height), pos.z};
}

}  // namespace Zav::ActionLib
