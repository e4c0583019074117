#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class Camera;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Renderer;
class Text;
class Transform;

// Typed tweens of target properties, made on the current manager (Tweens::Current()). Each sets the
// target, so Tweens::Kill(target) finds it, and is dropped quietly if the target is destroyed.
// Durations in seconds; positions in the target's space (world units, or canvas units for UI).
// Without a manager or a target they log and return an inactive handle.
namespace tween {

Tween Move(Transform* target, glm::vec3 to, float duration);
Tween MoveLocal(Transform* target, glm::vec3 to, float duration);
// One axis (0 = x, 1 = y, 2 = z); the others keep whatever they have while it runs.
Tween MoveAxis(Transform* target, int axis, float to, float duration, bool local);
Tween MoveAnchored(RectTransform* target, glm::vec2 to, float duration);
Tween MoveAnchoredAxis(RectTransform* target, int axis, float to, float duration);
Tween SizeDelta(RectTransform* target, glm::vec2 to, float duration);
Tween Scale(Transform* target, glm::vec3 to, float duration);
Tween ScaleAxis(Transform* target, int axis, float to, float duration);
// Euler degrees; world rotation, or local rotation with RotateLocal.
Tween Rotate(Transform* target, glm::vec3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween RotateLocal(Transform* target, glm::vec3 to, float duration, RotateMode mode = RotateMode::Fast);
// Colours and alpha (0..1); a fade keeps the colour's RGB.
Tween ColorTo(Graphic* target, Color to, float duration);
Tween Fade(Graphic* target, float to, float duration);
Tween ColorTo(Renderer* target, Color to, float duration);
Tween Fade(Renderer* target, float to, float duration);
Tween Fade(CanvasGroup* target, float to, float duration);
Tween Fill(Image* target, float to, float duration);
Tween OrthoSize(Camera* target, float to, float duration);
// Types the text in from what the target shows now; rich-text tags are copied through.
Tween TypeText(Text* target, std::string to, float duration);

// numJumps hops of height power (world units) ending at to, as a sequence eased OutQuad.
Sequence Jump(Transform* target, glm::vec3 to, float power, int numJumps, float duration, bool local);
Sequence JumpAnchored(RectTransform* target, glm::vec2 to, float power, int numJumps, float duration);
// Shakes around the local position at startup and returns exactly to it. strength in world units (canvas
// units for the anchored one), vibrato in moves per second, randomness in degrees (0..180).
Tween Shake(Transform* target, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
            bool snapping = false, bool fadeOut = true);
Tween ShakeAnchored(RectTransform* target, float duration, float strength = 100, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
// Punches the local position out by punch and springs back, elasticity 0..1 of each swing back.
Tween Punch(Transform* target, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

}  // namespace tween
}  // namespace engine
