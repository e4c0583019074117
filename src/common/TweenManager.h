#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/resource/Asset.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

// The plain operations both editions of the tween helper share. Each starts one tween of one property
// of one target and returns its handle, so the caller can add an ease, loops, a delay or callbacks.
// None sets an ease (the library's default applies) except the text runs, which are linear.
//
// Durations in seconds. A velocity is in units of the property per second and turns into the
// duration distance / velocity, the distance measured from the property's value at the call.
// A "start" overload first sets the property to start, so its velocity is measured from start.
// isLocal picks local or world positions; isUsingUnscaleTime runs the tween on real time, so the
// game's time scale does not slow it. A null target gives an inactive handle.
class TweenOperations {
public:
    // UI image fill amount, 0..1.
    static engine::Tween TweenFillImageTime(engine::Image* image, float to, float duration,
                                            bool isUsingUnscaleTime = false);
    static engine::Tween TweenFillImageTime(engine::Image* image, float start, float to, float duration,
                                            bool isUsingUnscaleTime = false);
    static engine::Tween TweenFillImageVelocity(engine::Image* image, float to, float velocity,
                                                bool isUsingUnscaleTime = false);
    static engine::Tween TweenFillImageVelocity(engine::Image* image, float start, float to, float velocity,
                                                bool isUsingUnscaleTime = false);

    // UI image colour; the alpha operations keep its RGB.
    static engine::Tween TweenChangeAlphaImage(engine::Image* image, float to, float duration,
                                               bool isUsingUnscaleTime = false);
    static engine::Tween TweenChangeAlphaImage(engine::Image* image, float start, float to, float duration,
                                               bool isUsingUnscaleTime = false);
    static engine::Tween TweenColorImage(engine::Image* image, engine::Color to, float duration,
                                         bool isUsingUnscaleTime = false);
    static engine::Tween TweenColorImage(engine::Image* image, engine::Color start, engine::Color to, float duration,
                                         bool isUsingUnscaleTime = false);

    // UI text colour and content.
    static engine::Tween TweenerColorText(engine::Text* text, engine::Color to, float duration,
                                          bool isUsingUnscaleTime = false);
    static engine::Tween TweenerColorText(engine::Text* text, engine::Color start, engine::Color to, float duration,
                                          bool isUsingUnscaleTime = false);
    static engine::Tween TweenChangeAlphaText(engine::Text* text, float to, float duration,
                                              bool isUsingUnscaleTime = false);
    static engine::Tween TweenChangeAlphaText(engine::Text* text, float start, float to, float duration,
                                              bool isUsingUnscaleTime = false);
    // Changes the shown text into st character by character (rich-text tags copied through), linearly.
    static engine::Tween TweenRunTextTime(engine::Text* text, std::string st, float duration,
                                          bool isUsingUnscaleTime = false);
    // As TweenRunTextTime, over secondPerLetter seconds per character of st.
    static engine::Tween TweenRunTextVelocity(engine::Text* text, std::string st, float secondPerLetter,
                                              bool isUsingUnscaleTime = false);

    // Local scale. TweenScaleY keeps x and z as they are at the call; TweenScale is uniform.
    static engine::Tween TweenScaleTime(engine::Transform* trans, glm::vec3 to, float duration,
                                        bool isUsingUnscaleTime = false);
    static engine::Tween TweenScaleTime(engine::Transform* trans, glm::vec3 start, glm::vec3 to, float duration,
                                        bool isUsingUnscaleTime = false);
    static engine::Tween TweenScaleY(engine::Transform* trans, float to, float duration,
                                     bool isUsingUnscaleTime = false);
    static engine::Tween TweenScaleY(engine::Transform* trans, float start, float to, float duration,
                                     bool isUsingUnscaleTime = false);
    static engine::Tween TweenScale(engine::Transform* trans, float to, float duration,
                                    bool isUsingUnscaleTime = false);
    static engine::Tween TweenScale(engine::Transform* trans, float start, float to, float duration,
                                    bool isUsingUnscaleTime = false);
    // Measured from the local scale's x.
    static engine::Tween TweenScaleVelocity(engine::Transform* trans, float to, float velocity,
                                            bool isUsingUnscaleTime = false);
    static engine::Tween TweenScaleVelocity(engine::Transform* trans, float start, float to, float velocity,
                                            bool isUsingUnscaleTime = false);

    // UI rectangle size in canvas units; TweenSizeDeltaY keeps the width as it is at the call.
    static engine::Tween TweenSizeDelta(engine::RectTransform* rect, glm::vec2 to, float duration,
                                        bool isUsingUnscaleTime = false);
    static engine::Tween TweenSizeDelta(engine::RectTransform* rect, glm::vec2 start, glm::vec2 to, float duration,
                                        bool isUsingUnscaleTime = false);
    static engine::Tween TweenSizeDeltaY(engine::RectTransform* rect, float to, float duration,
                                         bool isUsingUnscaleTime = false);

    // Positions; the X and Y operations move that axis only.
    static engine::Tween TweenMoveTime(engine::Transform* trans, glm::vec3 to, float duration, bool isLocal = true,
                                       bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveTime(engine::Transform* trans, glm::vec3 start, glm::vec3 to, float duration,
                                       bool isLocal = true, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveVelocity(engine::Transform* trans, glm::vec3 to, float velocity, bool isLocal = true,
                                           bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveVelocity(engine::Transform* trans, glm::vec3 start, glm::vec3 to, float velocity,
                                           bool isLocal = true, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveVelocityX(engine::Transform* trans, float to, float velocity, bool isLocal = true,
                                            bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveVelocityX(engine::Transform* trans, float start, float to, float velocity,
                                            bool isLocal = true, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveVelocityY(engine::Transform* trans, float to, float velocity, bool isLocal = true,
                                            bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveVelocityY(engine::Transform* trans, float start, float to, float velocity,
                                            bool isLocal = true, bool isUsingUnscaleTime = false);

    // numJump hops of height jumpPower ending at to. The start overloads place the object at start in
    // world space, whatever isLocal says; isLocal then picks the space of the jump itself.
    static engine::Sequence TweenJumpTime(engine::Transform* trans, glm::vec3 to, float jumpPower, int numJump,
                                          float duration, bool isLocal = true, bool isUsingUnscaleTime = false);
    static engine::Sequence TweenJumpTime(engine::Transform* trans, glm::vec3 start, glm::vec3 to, float jumpPower,
                                          int numJump, float duration, bool isLocal = true,
                                          bool isUsingUnscaleTime = false);
    // Duration distance(start, to) / velocity.
    static engine::Sequence TweenJumpVelocity(engine::Transform* trans, glm::vec3 start, glm::vec3 to,
                                              float jumpPower, int numJump, float velocity, bool isLocal = true,
                                              bool isUsingUnscaleTime = false);

    // World rotation to Euler angles in degrees (z is the screen-plane angle, counter-clockwise). The
    // start overload sets the local angles to start first.
    static engine::Tween TweenRotate(engine::Transform* trans, glm::vec3 to, float duration,
                                     engine::RotateMode mode = engine::RotateMode::Fast,
                                     bool isUsingUnscaleTime = false);
    static engine::Tween TweenRotate(engine::Transform* trans, glm::vec3 start, glm::vec3 to, float duration,
                                     engine::RotateMode mode = engine::RotateMode::Fast,
                                     bool isUsingUnscaleTime = false);

    // Shakes the position around where it is and ends there. strength in world units, vibrato in
    // moves per second, randomness in degrees (0..180).
    static engine::Tween TweenShake(engine::Transform* trans, float duration, float strength = 1, int vibrato = 10,
                                    float randomness = 90, bool snapping = false, bool fadeOut = true,
                                    bool isUsingUnscaleTime = false);

    // UI anchored position in canvas units; the X and Y operations move that axis only.
    static engine::Tween TweenMoveAnchorTime(engine::RectTransform* rect, glm::vec2 to, float duration,
                                             bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorTime(engine::RectTransform* rect, glm::vec2 start, glm::vec2 to,
                                             float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorVelocity(engine::RectTransform* rect, glm::vec2 to, float velocity,
                                                 bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorVelocity(engine::RectTransform* rect, glm::vec2 start, glm::vec2 to,
                                                 float velocity, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorTimeX(engine::RectTransform* rect, float to, float duration,
                                              bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorTimeX(engine::RectTransform* rect, float start, float to, float duration,
                                              bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorTimeY(engine::RectTransform* rect, float to, float duration,
                                              bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorTimeY(engine::RectTransform* rect, float start, float to, float duration,
                                              bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorVelocityX(engine::RectTransform* rect, float to, float velocity,
                                                  bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorVelocityX(engine::RectTransform* rect, float start, float to,
                                                  float velocity, bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorVelocityY(engine::RectTransform* rect, float to, float velocity,
                                                  bool isUsingUnscaleTime = false);
    static engine::Tween TweenMoveAnchorVelocityY(engine::RectTransform* rect, float start, float to,
                                                  float velocity, bool isUsingUnscaleTime = false);

    // Orthographic camera size (half the view height, world units).
    static engine::Tween TweenOrthoCameraSize(engine::Camera* cam, float to, float duration,
                                              bool isUsingUnscaleTime = false);
    static engine::Tween TweenOrthoCameraSizeVelocity(engine::Camera* cam, float to, float velocity,
                                                      bool isUsingUnscaleTime = false);

    // Stops a tween or sequence where it is, without completing it: its completion callback never runs.
    // An empty or finished handle is ignored.
    static void KillTween(engine::Tween tweener);
    // Stops every running tween and sequence without completing them.
    static void KillAllTween();

protected:
    // Puts a tween on real time or game time.
    template <class Handle>
    static Handle OnClock(Handle handle, bool unscaled) {
        handle.SetUpdate(unscaled);
        return handle;
    }
    // Seconds to cover distance at velocity units per second; no distance takes no time, whatever the velocity.
    static float TravelTime(float distance, float velocity) { return distance == 0 ? 0 : distance / velocity; }
    // Sprite renderer colour; the editions name these operations differently.
    static engine::Tween SpriteAlpha(engine::SpriteRenderer* sprite, float to, float duration, bool unscaled);
    static engine::Tween SpriteColor(engine::SpriteRenderer* sprite, engine::Color start, engine::Color to,
                                     float duration, bool unscaled);
    // Prepares the library for the game: room for 500 tweens and 50 sequences. It always drops tweens
    // of destroyed targets quietly and has no recycling or logging switches.
    static void SetupTweens();
};

// The front for every animation in the game: the plain operations above plus composite pop, blink,
// spin, swing and panel effects. A configuration asset with no fields ("Morva manager").
class TweenManager : public engine::Asset, public TweenOperations {
public:
    static constexpr const char* kTypeName = "TweenManager";
    const char* TypeName() const override { return kTypeName; }

    // The handle of whichever stage of a looping effect is running, so the caller can always kill
    // the live stage: KillTween(extra->tweener) ends the effect, as the killed stage never completes.
    class TweenerExtra {
    public:
        engine::Tween tweener;
    };

    // The "Morva manager" asset, loaded whenever no instance is held; null while it cannot be loaded.
    // Every access without an instance also prepares the tween library.
    static TweenManager* Instance();

    // Sprite renderer colour alpha (RGB kept) and colour.
    static engine::Tween TweenChangeAlphaSprite(engine::SpriteRenderer* sprite, float to, float duration,
                                                bool isUsingUnscaleTime = false);
    static engine::Tween TweenChangeAlphaSprite(engine::SpriteRenderer* sprite, float start, float to,
                                                float duration, bool isUsingUnscaleTime = false);
    static engine::Tween TweenColorSprite(engine::SpriteRenderer* sprite, engine::Color start, engine::Color to,
                                          float duration, bool isUsingUnscaleTime = false);

    // Pops the object in: local scale 0.1 to 1 in 0.5 s, out-back.
    static engine::Tween AnimShowObject(engine::Transform* trans, std::function<void()> onComplete = nullptr);
    // Uniform scale to scaleCoeff and back to 1, both at 2 units per second, then onComplete.
    static void ScaleBlinkEffect(engine::Transform* trans, std::function<void()> onComplete = nullptr,
                                 float scaleCoeff = 1.2f);
    // Scale to 1.2 and back to 1, scaleTime seconds each way; repeats if isLoop. onCompleteScale runs at
    // the end of every cycle, after the next one has started.
    static std::shared_ptr<TweenerExtra> ScaleBlinkEffectTime(engine::Transform* trans, float scaleTime,
                                                              bool isLoop = false,
                                                              std::function<void()> onCompleteScale = nullptr);
    // One clockwise turn about the local z axis every timePerSpin seconds, until killed.
    static std::shared_ptr<TweenerExtra> Rotate(engine::Transform* trans, float timePerSpin,
                                                bool isUsingUnscaleTime = false);
    // Alpha 0 to 1 and back to 0, timeBlink seconds each way; repeats if loop. onDone runs at the end of
    // every cycle.
    static std::shared_ptr<TweenerExtra> BlinkImage(engine::Image* imageBlink, bool loop = true,
                                                    std::function<void()> onDone = nullptr, float timeBlink = 0.5f,
                                                    bool isUsingUnscaleTime = false);
    // Swings the world z angle to +angle, -angle, +angle, -angle and back to 0 (degrees) over 4 * time
    // seconds; repeats if isLoop. onComplete runs at the end of every cycle.
    static std::shared_ptr<TweenerExtra> SwingObj(engine::Transform* trans, float angle = 15, float time = 2,
                                                  bool isLoop = true, std::function<void()> onComplete = nullptr,
                                                  engine::Ease easeType = engine::Ease::Linear);
    // Activates the panel and grows it from scale 0 to 1 in 0.4 s, out-back.
    static void ScaleOpen(engine::Transform* panel, std::function<void()> onDone = nullptr);
    // Shrinks the panel from scale 1 to 0 in 0.4 s, in-back, then deactivates it before onDone.
    static void ScaleOff(engine::Transform* panel, std::function<void()> onDone = nullptr);

private:
    static std::shared_ptr<TweenManager> instance_;
};
