#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "src/common/TweenManager.h"

namespace engine {
class CanvasGroup;
}

namespace Zav::Common {

// The shared library's edition of the tween helper: the same plain operations as the game's
// TweenManager (rotations and jumps differ, see below), a few extra ones and its own small effects,
// without the looping effects. Durations in seconds, angles in degrees.
class TweenManager : public engine::Asset, public TweenOperations {
public:
    static constexpr const char* kTypeName = "Zav.Common.TweenManager";
    const char* TypeName() const override { return kTypeName; }
    // The resource the instance is loaded from.
    static constexpr const char* AssetName = "Morva manager";

    // The "Morva manager" asset, loaded whenever no instance is held (an error is logged when it is
    // missing); null while it cannot be loaded. Every access without an instance also prepares the
    // tween library.
    static TweenManager* Instance();

    // The resource loader of this type. The "Morva manager" file is authored once, as the game's
    // TweenManager, and the asset check validates it as that; this edition reads the same file,
    // accepts it when it holds that type, and makes its own instance, since neither has any fields.
    // Register with engine::RegisterAssetLoader(kTypeName, "json", &LoadAsset).
    static std::shared_ptr<engine::Asset> LoadAsset(const std::vector<uint8_t>& bytes, const std::string& origin);

    // Local rotation when isLocal, else world rotation. The start overload sets the local or world
    // angles to start first.
    static engine::Tween TweenRotate(engine::Transform* trans, glm::vec3 to, float duration, engine::RotateMode mode,
                                     bool isLocal = true, bool isUsingUnscaleTime = false);
    static engine::Tween TweenRotate(engine::Transform* trans, glm::vec3 start, glm::vec3 to, float duration,
                                     engine::RotateMode mode, bool isLocal, bool isUsingUnscaleTime = false);

    // Without start the distance is measured from the world position, whatever isLocal says.
    static engine::Sequence TweenJumpVelocity(engine::Transform* trans, glm::vec3 to, float jumpPower, int numJump,
                                              float velocity, bool isLocal = true, bool isUsingUnscaleTime = false);
    static engine::Sequence TweenJumpVelocity(engine::Transform* trans, glm::vec3 start, glm::vec3 to,
                                              float jumpPower, int numJump, float velocity, bool isLocal = true,
                                              bool isUsingUnscaleTime = false);

    // Sprite renderer colour alpha (RGB kept) and colour.
    static engine::Tween TweenChangeAlphaSpriteRend(engine::SpriteRenderer* sprite, float to, float duration,
                                                    bool isUsingUnscaleTime = false);
    static engine::Tween TweenChangeAlphaSpriteRend(engine::SpriteRenderer* sprite, float start, float to,
                                                    float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenColorSpriteRend(engine::SpriteRenderer* sprite, engine::Color start, engine::Color to,
                                              float duration, bool isUsingUnscaleTime = false);

    // Canvas group alpha, 0..1.
    static engine::Tween TweenChangeAlphaCanvasGroup(engine::CanvasGroup* cvg, float to, float duration,
                                                     bool isUsingUnscaleTime = false);
    static engine::Tween TweenChangeAlphaCanvasGroup(engine::CanvasGroup* cvg, float start, float to, float duration,
                                                     bool isUsingUnscaleTime = false);

    // Calls callback once after delayTime seconds.
    static engine::Tween TweenDelay(float delayTime, std::function<void()> callback, bool isUsingUnscaleTime = false);
    // A free number from `from` to `to`, handed to onUpdate on every update.
    static engine::Tween TweenFloatTime(float from, float to, float duration, std::function<void(float)> onUpdate,
                                        bool isUsingUnscaleTime = false);
    static engine::Tween TweenFloatVelocity(float from, float to, float velocity, std::function<void(float)> onUpdate,
                                            bool isUsingUnscaleTime = false);
    // The value between from and to at lifetimePercentage (0..1) of an eased run; starts nothing.
    static float TweenEasedValue(float from, float to, float lifetimePercentage, engine::Ease ease);
    // The same shaped by a curve, whose keys from time 0 to its last key span the whole run.
    static float TweenEasedValue(float from, float to, float lifetimePercentage,
                                 const engine::AnimationCurve& easeCurve);

    // Scale 0 to 1 in 0.4 s, out-back; the object's active state is left alone.
    static engine::Tween ScaleToShow(engine::Transform* obj);
    // Scale 1 to 0 in 0.4 s, in-back; the object's active state is left alone.
    static engine::Tween ScaleToHide(engine::Transform* obj);
    // The wrong-answer wobble: local z to 15, -15 and back to 0 degrees in 0.4 s.
    static engine::Sequence ShakeFail(engine::Transform* trans);
    // Scale to 1.2 in 0.2 s and back to 1 in 0.1 s, then onComplete.
    static void ScaleConfirm(engine::Transform* trans, std::function<void()> onComplete = nullptr);
    // One hop of height 3 world units to the world position to, in 0.5 s.
    static engine::Sequence JumpTo(engine::Transform* trans, glm::vec3 to);
    // A squash on landing; first stops every tween on trans without completing it.
    static void FallToGroundAnim(engine::Transform* trans);

private:
    static std::shared_ptr<TweenManager> instance_;
};

}  // namespace Zav::Common
