/*
 * Keeps a UI rect pulsing and drifting through two independent tween chains, where each finished
 * tween starts the next with a fresh random target. Start records the anchored position that the
 * drift is measured from, then sets both chains going. They run until OnDestroy kills them.
 */
#include "src/ui/menu/WaveAnim.h"

#include <glm/vec2.hpp>

#include "engine/core/Random.h"
#include "engine/reflect/Reflector.h"
#include "engine/tween/Easing.h"
#include "src/common/TweenManager.h"

void WaveAnim::Reflect(engine::Reflector& r) {
    r.Field("startPos", startPos);
    r.Field("_moveRageX", _moveRageX);
    r.Field("_moveRageY", _moveRageY);
    r.Field("_minScale", _minScale);
    r.Field("_maxScale", _maxScale);
    r.Field("speed", speed);
    r.Field("rect", rect);
}

void WaveAnim::Start() {
    rect = GetGameObject()->GetRectTransform();
    if (!rect) return;
    startPos = glm::vec3(rect->AnchoredPosition(), 0);
    ScaleLoop();
    MoveLoop();
}

void WaveAnim::OnDestroy() {
    // The completion callbacks capture this, so neither tween may outlive the component.
    TweenManager::KillTween(scaleTween_);
    TweenManager::KillTween(moveTween_);
}

void WaveAnim::ScaleLoop() {
    // X and y are drawn separately, so the shape stretches as well as grows: it may head for 0.85
    // by 1.15.
    glm::vec3 to(engine::Random::Range(_minScale, _maxScale), engine::Random::Range(_minScale, _maxScale), 0);
    auto seconds = float(engine::Random::Range(3, 6));
    scaleTween_ = TweenManager::TweenScaleTime(rect.Get(), to, seconds);
    scaleTween_.OnComplete([this] { ScaleLoop(); });
}

void WaveAnim::MoveLoop() {
    // Without a range or a speed there is nowhere to drift to.
    if (speed <= 0 || (_moveRageX <= 0 && _moveRageY <= 0)) return;
    glm::vec2 offset(engine::Random::Range(-_moveRageX, _moveRageX), engine::Random::Range(-_moveRageY, _moveRageY));
    // Measured from startPos, not from the current position, so the drift never adds up: around x
    // 100 with a range of 2, targets stay within 98 to 102.
    moveTween_ = TweenManager::TweenMoveAnchorVelocity(rect.Get(), glm::vec2(startPos) + offset, speed);
    moveTween_.SetEase(engine::Ease::InOutBack).OnComplete([this] { MoveLoop(); });
}
