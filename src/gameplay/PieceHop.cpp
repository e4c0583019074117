/*
 * Jump and growth run side by side for the same time; only the growth's end calls onLanded.
 */
#include "src/gameplay/PieceHop.h"

#include <utility>

#include "src/common/TweenManager.h"

void HopTo(engine::Transform* piece, glm::vec3 to, const PieceHop& hop, std::function<void()> onLanded) {
    TweenManager::TweenJumpTime(piece, to, hop.power, 1, hop.time, false);
    TweenManager::TweenScale(piece, 1, hop.time).SetEase(hop.ease).OnComplete(std::move(onLanded));
}
