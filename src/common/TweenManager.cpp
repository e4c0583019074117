/*
 * Animates single properties of UI and scene objects and strings such tweens into longer effects.
 * An overload with a start value typically writes it to the target first and then hands over to
 * the overload without one, while a velocity overload turns the distance still to cover into
 * seconds. Effects with several steps go through StartChain, where the completion callback of one
 * stage builds the next. A looping effect is stopped through a shared handle that RunStage
 * refreshes at each stage, so callers must read that handle at the moment they kill it.
 */
#include "src/common/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/LoadSource.h"

namespace tw = engine::tween;

namespace {

// The name Instance() loads the asset by; it has to match the asset's own name, or the load yields
// no manager.
constexpr const char* kAssetName = "Morva manager";
constexpr int kTweenCapacity = 500;
constexpr int kSequenceCapacity = 50;

// Reads in the same space that Place writes. A caller that mixed the two flags would measure a
// distance in one space and move in the other.
glm::vec3 PositionOf(const engine::Transform* trans, bool isLocal) {
    return isLocal ? trans->LocalPosition() : trans->Position();
}

void Place(engine::Transform* trans, glm::vec3 position, bool isLocal) {
    if (isLocal)
        trans->SetLocalPosition(position);
    else
        trans->SetPosition(position);
}

// Reads the whole position, replaces one component and writes it back, so the other two axes keep
// their values. axis indexes the vector: 0 is x, 1 is y, the same numbering the callers pass to
// MoveAxis.
void SetAxis(engine::Transform* trans, int axis, float value, bool isLocal) {
    glm::vec3 position = PositionOf(trans, isLocal);
    position[axis] = value;
    Place(trans, position, isLocal);
}

void SetAnchoredAxis(engine::RectTransform* rect, int axis, float value) {
    glm::vec2 position = rect->AnchoredPosition();
    position[axis] = value;
    rect->SetAnchoredPosition(position);
}

// Works for images, texts and sprite renderers alike, as it needs only GetColor and SetColor. The
// target must not be null; callers test it first.
template <class Target>
void SetAlpha(Target* target, float alpha) {
    engine::Color color = target->GetColor();
    color.a = alpha;
    target->SetColor(color);
}

// Characters of a UTF-8 string: every byte that does not continue a multi-byte character.
int CharacterCount(const std::string& st) {
    // The top two bits of a continuation byte are 10, which the mask turns into 0x80. For "né",
    // stored as 6E C3 A9, the masked values are 40, C0 and 80, so the count is 2.
    return int(std::count_if(st.begin(), st.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
}

using Extra = TweenManager::TweenerExtra;
using Stage = std::function<engine::Tween()>;

// A multi-stage effect: each stage starts when the one before completes, and the live stage's handle
// is kept in extra. Killing that handle ends the effect, because the killed stage never completes.
struct StageChain {
    // Tested before each stage; the stages themselves carry their own reference to the same
    // object.
    engine::Ref<engine::Object> target;
    // Functions that build a tween rather than finished tweens, so each one reads the target's
    // values when its turn comes and not when the effect is set up.
    std::vector<Stage> stages;
    bool loop = false;
    // Runs at the end of every cycle, after the next cycle has started.
    std::function<void()> onCycle;
    // Shared with the caller, who keeps this object while the handle inside it is replaced from
    // stage to stage. It exists from the start so that StartChain has something to return even
    // without a target.
    std::shared_ptr<Extra> extra = std::make_shared<Extra>();
};

// Starts stage index and arranges for its successor. The completion callback holds the chain by
// shared pointer, which is what keeps the stages and callbacks alive after StartChain has
// returned. index must be below the number of stages.
void RunStage(const std::shared_ptr<StageChain>& chain, size_t index) {
    // The target may have been destroyed since the last stage completed.
    if (!chain->target) return;
    engine::Tween stage = chain->stages[index]();
    // Replaces the handle of the stage before. A copy of the handle that a caller took earlier
    // would refer to a finished stage and could no longer stop the effect.
    chain->extra->tweener = stage;
    stage.OnComplete([chain, index] {
        // The early return keeps onCycle for the last stage. With two stages, completing index 0
        // starts index 1 and stops here; completing index 1 falls through to the loop and the
        // callback.
        if (index + 1 < chain->stages.size()) return RunStage(chain, index + 1);
        // Comes before onCycle, so extra already holds the first stage of the next cycle when the
        // callback runs. A callback that kills extra->tweener therefore ends the loop.
        if (chain->loop) RunStage(chain, 0);
        if (chain->onCycle) chain->onCycle();
    });
}

std::shared_ptr<Extra> StartChain(engine::Object* target, std::vector<Stage> stages, bool loop,
                                  std::function<void()> onCycle) {
    auto chain = std::make_shared<StageChain>();
    // The caller still gets a usable object: its tweener is an empty handle, which KillTween
    // ignores. onCycle is dropped and never runs in this case.
    if (!target) {
        engine::Log::Warning("TweenManager: an effect without a target does nothing");
        return chain->extra;
    }
    chain->target = target;
    chain->stages = std::move(stages);
    chain->loop = loop;
    chain->onCycle = std::move(onCycle);
    // Must come after the fields are filled in, because RunStage reads the target and calls the
    // first stage at once.
    RunStage(chain, 0);
    return chain->extra;
}

}  // namespace

// ---- Shared plain operations ----

engine::Tween TweenOperations::TweenFillImageTime(engine::Image* image, float to, float duration, bool unscaled) {
    return OnClock(tw::Fill(image, to, duration), unscaled);
}

engine::Tween TweenOperations::TweenFillImageTime(engine::Image* image, float start, float to, float duration,
                                                  bool unscaled) {
    if (image) image->SetFillAmount(start);
    // The bool in fourth place selects the overload without a start value. A float there would
    // match this overload better, and the call would recurse; the other start overloads with
    // scalar values rely on the same distinction.
    return TweenFillImageTime(image, to, duration, unscaled);
}

engine::Tween TweenOperations::TweenFillImageVelocity(engine::Image* image, float to, float velocity, bool unscaled) {
    // A missing target measures no distance; the tween itself then reports it.
    float from = image ? image->FillAmount() : to;
    // Going from 0.2 to 0.8 at 0.5 per second takes 0.6 / 0.5 = 1.2 seconds. The absolute value
    // lets the amount fall as well as rise with a positive velocity.
    return TweenFillImageTime(image, to, TravelTime(std::abs(to - from), velocity), unscaled);
}

engine::Tween TweenOperations::TweenFillImageVelocity(engine::Image* image, float start, float to, float velocity,
                                                      bool unscaled) {
    // Has to precede the call below, which reads the fill amount back to measure the distance.
    if (image) image->SetFillAmount(start);
    return TweenFillImageVelocity(image, to, velocity, unscaled);
}

engine::Tween TweenOperations::TweenChangeAlphaImage(engine::Image* image, float to, float duration, bool unscaled) {
    return OnClock(tw::Fade(image, to, duration), unscaled);
}

engine::Tween TweenOperations::TweenChangeAlphaImage(engine::Image* image, float start, float to, float duration,
                                                     bool unscaled) {
    // Changes the alpha alone, so the fade begins from start with the image's current RGB.
    if (image) SetAlpha(image, start);
    return TweenChangeAlphaImage(image, to, duration, unscaled);
}

engine::Tween TweenOperations::TweenColorImage(engine::Image* image, engine::Color to, float duration, bool unscaled) {
    return OnClock(tw::ColorTo(image, to, duration), unscaled);
}

engine::Tween TweenOperations::TweenColorImage(engine::Image* image, engine::Color start, engine::Color to,
                                               float duration, bool unscaled) {
    if (image) image->SetColor(start);
    return TweenColorImage(image, to, duration, unscaled);
}

engine::Tween TweenOperations::TweenerColorText(engine::Text* text, engine::Color to, float duration, bool unscaled) {
    return OnClock(tw::ColorTo(text, to, duration), unscaled);
}

engine::Tween TweenOperations::TweenerColorText(engine::Text* text, engine::Color start, engine::Color to,
                                                float duration, bool unscaled) {
    if (text) text->SetColor(start);
    return TweenerColorText(text, to, duration, unscaled);
}

engine::Tween TweenOperations::TweenChangeAlphaText(engine::Text* text, float to, float duration, bool unscaled) {
    return OnClock(tw::Fade(text, to, duration), unscaled);
}

engine::Tween TweenOperations::TweenChangeAlphaText(engine::Text* text, float start, float to, float duration,
                                                    bool unscaled) {
    if (text) SetAlpha(text, start);
    return TweenChangeAlphaText(text, to, duration, unscaled);
}

engine::Tween TweenOperations::TweenRunTextTime(engine::Text* text, std::string st, float duration, bool unscaled) {
    engine::Tween run = tw::TypeText(text, std::move(st), duration);
    // An even pace keeps the time per letter constant, which TweenRunTextVelocity depends on for
    // its seconds per character.
    run.SetEase(engine::Ease::Linear);
    return OnClock(run, unscaled);
}

engine::Tween TweenOperations::TweenRunTextVelocity(engine::Text* text, std::string st, float secondPerLetter,
                                                    bool unscaled) {
    // Counted before st is moved away on the next line. Tags count like other characters:
    // "<b>Hi</b>" has 9, so at 0.05 seconds each the run lasts 0.45 seconds.
    float duration = float(CharacterCount(st)) * secondPerLetter;
    return TweenRunTextTime(text, std::move(st), duration, unscaled);
}

engine::Tween TweenOperations::TweenScaleTime(engine::Transform* trans, glm::vec3 to, float duration, bool unscaled) {
    return OnClock(tw::Scale(trans, to, duration), unscaled);
}

engine::Tween TweenOperations::TweenScaleTime(engine::Transform* trans, glm::vec3 start, glm::vec3 to,
                                              float duration, bool unscaled) {
    if (trans) trans->SetLocalScale(start);
    return TweenScaleTime(trans, to, duration, unscaled);
}

engine::Tween TweenOperations::TweenScaleY(engine::Transform* trans, float to, float duration, bool unscaled) {
    // The tween drives all three components, so x and z are aimed at their present values to hold
    // them still. The fallback of 1 only fills the vector when there is no target to scale.
    glm::vec3 end = trans ? trans->LocalScale() : glm::vec3(1);
    end.y = to;
    return TweenScaleTime(trans, end, duration, unscaled);
}

engine::Tween TweenOperations::TweenScaleY(engine::Transform* trans, float start, float to, float duration,
                                           bool unscaled) {
    // Only y jumps to start here; the call below then reads x and z again for its end value.
    if (trans) trans->SetLocalScale({trans->LocalScale().x, start, trans->LocalScale().z});
    return TweenScaleY(trans, to, duration, unscaled);
}

engine::Tween TweenOperations::TweenScale(engine::Transform* trans, float to, float duration, bool unscaled) {
    return TweenScaleTime(trans, glm::vec3(to), duration, unscaled);
}

engine::Tween TweenOperations::TweenScale(engine::Transform* trans, float start, float to, float duration,
                                          bool unscaled) {
    return TweenScaleTime(trans, glm::vec3(start), glm::vec3(to), duration, unscaled);
}

engine::Tween TweenOperations::TweenScaleVelocity(engine::Transform* trans, float to, float velocity, bool unscaled) {
    // The x scale stands for all three axes. With a scale of (1, 3, 1), a target of 2 and a
    // velocity of 4, the tween lasts |2 - 1| / 4 = 0.25 seconds, and y covers its own distance in
    // that same time.
    float from = trans ? trans->LocalScale().x : to;
    return TweenScale(trans, to, TravelTime(std::abs(to - from), velocity), unscaled);
}

engine::Tween TweenOperations::TweenScaleVelocity(engine::Transform* trans, float start, float to, float velocity,
                                                  bool unscaled) {
    // Makes the scale uniform first, so the x that the next call measures from equals start.
    if (trans) trans->SetLocalScale(glm::vec3(start));
    return TweenScaleVelocity(trans, to, velocity, unscaled);
}

engine::Tween TweenOperations::TweenSizeDelta(engine::RectTransform* rect, glm::vec2 to, float duration,
                                              bool unscaled) {
    return OnClock(tw::SizeDelta(rect, to, duration), unscaled);
}

engine::Tween TweenOperations::TweenSizeDelta(engine::RectTransform* rect, glm::vec2 start, glm::vec2 to,
                                              float duration, bool unscaled) {
    if (rect) rect->SetSizeDelta(start);
    return TweenSizeDelta(rect, to, duration, unscaled);
}

engine::Tween TweenOperations::TweenSizeDeltaY(engine::RectTransform* rect, float to, float duration, bool unscaled) {
    // Read once at the call: the tween then aims at this width together with the new height.
    float width = rect ? rect->SizeDelta().x : 0;
    return TweenSizeDelta(rect, {width, to}, duration, unscaled);
}

engine::Tween TweenOperations::TweenMoveTime(engine::Transform* trans, glm::vec3 to, float duration, bool isLocal,
                                             bool unscaled) {
    // The space is fixed here for the tween's whole life, since the library has a separate
    // operation for each.
    engine::Tween move = isLocal ? tw::MoveLocal(trans, to, duration) : tw::Move(trans, to, duration);
    return OnClock(move, unscaled);
}

engine::Tween TweenOperations::TweenMoveTime(engine::Transform* trans, glm::vec3 start, glm::vec3 to, float duration,
                                             bool isLocal, bool unscaled) {
    if (trans) Place(trans, start, isLocal);
    return TweenMoveTime(trans, to, duration, isLocal, unscaled);
}

engine::Tween TweenOperations::TweenMoveVelocity(engine::Transform* trans, glm::vec3 to, float velocity, bool isLocal,
                                                 bool unscaled) {
    // Measures the straight line in the space the tween will move in. From (0, 0, 0) to (3, 4, 0)
    // at velocity 10, the distance is 5 and the move takes 0.5 seconds.
    glm::vec3 from = trans ? PositionOf(trans, isLocal) : to;
    return TweenMoveTime(trans, to, TravelTime(glm::distance(from, to), velocity), isLocal, unscaled);
}

engine::Tween TweenOperations::TweenMoveVelocity(engine::Transform* trans, glm::vec3 start, glm::vec3 to,
                                                 float velocity, bool isLocal, bool unscaled) {
    if (trans) Place(trans, start, isLocal);
    return TweenMoveVelocity(trans, to, velocity, isLocal, unscaled);
}

engine::Tween TweenOperations::TweenMoveVelocityX(engine::Transform* trans, float to, float velocity, bool isLocal,
                                                  bool unscaled) {
    float from = trans ? PositionOf(trans, isLocal).x : to;
    // Tweens the single axis instead of building a full end position, which leaves y and z free
    // for another tween to move at the same time.
    return OnClock(tw::MoveAxis(trans, 0, to, TravelTime(std::abs(from - to), velocity), isLocal), unscaled);
}

engine::Tween TweenOperations::TweenMoveVelocityX(engine::Transform* trans, float start, float to, float velocity,
                                                  bool isLocal, bool unscaled) {
    // Must run before the call below, as that one takes its distance from the current x.
    if (trans) SetAxis(trans, 0, start, isLocal);
    return TweenMoveVelocityX(trans, to, velocity, isLocal, unscaled);
}

engine::Tween TweenOperations::TweenMoveVelocityY(engine::Transform* trans, float to, float velocity, bool isLocal,
                                                  bool unscaled) {
    float from = trans ? PositionOf(trans, isLocal).y : to;
    return OnClock(tw::MoveAxis(trans, 1, to, TravelTime(std::abs(from - to), velocity), isLocal), unscaled);
}

engine::Tween TweenOperations::TweenMoveVelocityY(engine::Transform* trans, float start, float to, float velocity,
                                                  bool isLocal, bool unscaled) {
    if (trans) SetAxis(trans, 1, start, isLocal);
    return TweenMoveVelocityY(trans, to, velocity, isLocal, unscaled);
}

engine::Sequence TweenOperations::TweenJumpTime(engine::Transform* trans, glm::vec3 to, float jumpPower, int numJump,
                                                float duration, bool isLocal, bool unscaled) {
    return OnClock(tw::Jump(trans, to, jumpPower, numJump, duration, isLocal), unscaled);
}

engine::Sequence TweenOperations::TweenJumpTime(engine::Transform* trans, glm::vec3 start, glm::vec3 to,
                                                float jumpPower, int numJump, float duration, bool isLocal,
                                                bool unscaled) {
    if (trans) trans->SetPosition(start);
    return TweenJumpTime(trans, to, jumpPower, numJump, duration, isLocal, unscaled);
}

engine::Sequence TweenOperations::TweenJumpVelocity(engine::Transform* trans, glm::vec3 start, glm::vec3 to,
                                                    float jumpPower, int numJump, float velocity, bool isLocal,
                                                    bool unscaled) {
    // The straight line from start to to sets the time; jumpPower and numJump have no part in it.
    // For a distance of 10 at velocity 5, one hop and three hops both take 2 seconds, and three
    // hops are simply quicker each.
    float duration = TravelTime(glm::distance(start, to), velocity);
    return TweenJumpTime(trans, start, to, jumpPower, numJump, duration, isLocal, unscaled);
}

engine::Tween TweenOperations::TweenRotate(engine::Transform* trans, glm::vec3 to, float duration,
                                           engine::RotateMode mode, bool unscaled) {
    return OnClock(tw::Rotate(trans, to, duration, mode), unscaled);
}

engine::Tween TweenOperations::TweenRotate(engine::Transform* trans, glm::vec3 start, glm::vec3 to, float duration,
                                           engine::RotateMode mode, bool unscaled) {
    if (trans) trans->SetLocalEulerAngles(start);
    return TweenRotate(trans, to, duration, mode, unscaled);
}

engine::Tween TweenOperations::TweenShake(engine::Transform* trans, float duration, float strength, int vibrato,
                                          float randomness, bool snapping, bool fadeOut, bool unscaled) {
    return OnClock(tw::Shake(trans, duration, strength, vibrato, randomness, snapping, fadeOut), unscaled);
}

engine::Tween TweenOperations::TweenMoveAnchorTime(engine::RectTransform* rect, glm::vec2 to, float duration,
                                                   bool unscaled) {
    return OnClock(tw::MoveAnchored(rect, to, duration), unscaled);
}

engine::Tween TweenOperations::TweenMoveAnchorTime(engine::RectTransform* rect, glm::vec2 start, glm::vec2 to,
                                                   float duration, bool unscaled) {
    if (rect) rect->SetAnchoredPosition(start);
    return TweenMoveAnchorTime(rect, to, duration, unscaled);
}

engine::Tween TweenOperations::TweenMoveAnchorVelocity(engine::RectTransform* rect, glm::vec2 to, float velocity,
                                                       bool unscaled) {
    // Without a rectangle the distance is zero and so is the duration, which avoids a division and
    // leaves the null target to the tween call.
    glm::vec2 from = rect ? rect->AnchoredPosition() : to;
    return TweenMoveAnchorTime(rect, to, TravelTime(glm::distance(from, to), velocity), unscaled);
}

engine::Tween TweenOperations::TweenMoveAnchorVelocity(engine::RectTransform* rect, glm::vec2 start, glm::vec2 to,
                                                       float velocity, bool unscaled) {
    if (rect) rect->SetAnchoredPosition(start);
    return TweenMoveAnchorVelocity(rect, to, velocity, unscaled);
}

engine::Tween TweenOperations::TweenMoveAnchorTimeX(engine::RectTransform* rect, float to, float duration,
                                                    bool unscaled) {
    return OnClock(tw::MoveAnchoredAxis(rect, 0, to, duration), unscaled);
}

engine::Tween TweenOperations::TweenMoveAnchorTimeX(engine::RectTransform* rect, float start, float to,
                                                    float duration, bool unscaled) {
    // Sets x alone, so y stays wherever it is, even in the middle of a tween of its own.
    if (rect) SetAnchoredAxis(rect, 0, start);
    return TweenMoveAnchorTimeX(rect, to, duration, unscaled);
}

engine::Tween TweenOperations::TweenMoveAnchorTimeY(engine::RectTransform* rect, float to, float duration,
                                                    bool unscaled) {
    return OnClock(tw::MoveAnchoredAxis(rect, 1, to, duration), unscaled);
}

engine::Tween TweenOperations::TweenMoveAnchorTimeY(engine::RectTransform* rect, float start, float to,
                                                    float duration, bool unscaled) {
    if (rect) SetAnchoredAxis(rect, 1, start);
    return TweenMoveAnchorTimeY(rect, to, duration, unscaled);
}

engine::Tween TweenOperations::TweenMoveAnchorVelocityX(engine::RectTransform* rect, float to, float velocity,
                                                        bool unscaled) {
    float from = rect ? rect->AnchoredPosition().x : to;
    return TweenMoveAnchorTimeX(rect, to, TravelTime(std::abs(from - to), velocity), unscaled);
}

engine::Tween TweenOperations::TweenMoveAnchorVelocityX(engine::RectTransform* rect, float start, float to,
                                                        float velocity, bool unscaled) {
    if (rect) SetAnchoredAxis(rect, 0, start);
    return TweenMoveAnchorVelocityX(rect, to, velocity, unscaled);
}

engine::Tween TweenOperations::TweenMoveAnchorVelocityY(engine::RectTransform* rect, float to, float velocity,
                                                        bool unscaled) {
    float from = rect ? rect->AnchoredPosition().y : to;
    return TweenMoveAnchorTimeY(rect, to, TravelTime(std::abs(from - to), velocity), unscaled);
}

engine::Tween TweenOperations::TweenMoveAnchorVelocityY(engine::RectTransform* rect, float start, float to,
                                                        float velocity, bool unscaled) {
    if (rect) SetAnchoredAxis(rect, 1, start);
    return TweenMoveAnchorVelocityY(rect, to, velocity, unscaled);
}

engine::Tween TweenOperations::TweenOrthoCameraSize(engine::Camera* cam, float to, float duration, bool unscaled) {
    return OnClock(tw::OrthoSize(cam, to, duration), unscaled);
}

engine::Tween TweenOperations::TweenOrthoCameraSizeVelocity(engine::Camera* cam, float to, float velocity,
                                                            bool unscaled) {
    // Zooming from size 5 to 8 at velocity 2 takes 3 / 2 = 1.5 seconds, and zooming back takes as
    // long.
    float from = cam ? cam->OrthographicSize() : to;
    return TweenOrthoCameraSize(cam, to, TravelTime(std::abs(from - to), velocity), unscaled);
}

// The handle arrives by value but refers to the same running tween, so killing the copy stops the
// original. For a chained effect this is also the way to end it, as the next stage is started only
// from the completion callback.
void TweenOperations::KillTween(engine::Tween tweener) {
    if (!tweener.IsActive()) return;
    tweener.Pause();
    tweener.Kill(false);
}

void TweenOperations::KillAllTween() {
    // Ends chained effects and their loops too, since no completion callback is left to start
    // another stage. Without a current Tweens object there is nothing to stop.
    if (engine::Tweens* tweens = engine::Tweens::Current()) tweens->KillAll(false);
}

engine::Tween TweenOperations::SpriteAlpha(engine::SpriteRenderer* sprite, float to, float duration, bool unscaled) {
    return OnClock(tw::Fade(sprite, to, duration), unscaled);
}

engine::Tween TweenOperations::SpriteColor(engine::SpriteRenderer* sprite, engine::Color start, engine::Color to,
                                           float duration, bool unscaled) {
    if (sprite) sprite->SetColor(start);
    return OnClock(tw::ColorTo(sprite, to, duration), unscaled);
}

void TweenOperations::SetupTweens() {
    // Does nothing while no Tweens object exists.
    if (engine::Tweens* tweens = engine::Tweens::Current()) tweens->SetCapacity(kTweenCapacity, kSequenceCapacity);
}

// ---- The first edition ----

std::shared_ptr<TweenManager> TweenManager::instance_;

// Loads on first use and keeps the asset alive through instance_; the returned pointer is borrowed
// and must not be deleted. A failed load leaves instance_ empty, so the next call tries again and
// sets the capacities again. The operations are static and work without an instance, but only this
// call prepares the capacities.
TweenManager* TweenManager::Instance() {
    if (instance_) return instance_.get();
    instance_ = LoadSource::LoadObject<TweenManager>(kAssetName);
    SetupTweens();
    return instance_.get();
}

engine::Tween TweenManager::TweenChangeAlphaSprite(engine::SpriteRenderer* sprite, float to, float duration,
                                                   bool unscaled) {
    return SpriteAlpha(sprite, to, duration, unscaled);
}

engine::Tween TweenManager::TweenChangeAlphaSprite(engine::SpriteRenderer* sprite, float start, float to,
                                                   float duration, bool unscaled) {
    // Only the alpha is reset, so a tint on the sprite survives the fade.
    if (sprite) SetAlpha(sprite, start);
    return SpriteAlpha(sprite, to, duration, unscaled);
}

engine::Tween TweenManager::TweenColorSprite(engine::SpriteRenderer* sprite, engine::Color start, engine::Color to,
                                             float duration, bool unscaled) {
    return SpriteColor(sprite, start, to, duration, unscaled);
}

engine::Tween TweenManager::AnimShowObject(engine::Transform* trans, std::function<void()> onComplete) {
    engine::Tween pop = TweenScaleTime(trans, glm::vec3(0.1f), glm::vec3(1), 0.5f);
    // Out-back overshoots the end value, so the object grows slightly past 1 before settling
    // there. Unlike ScaleOpen, this leaves an inactive object inactive.
    pop.SetEase(engine::Ease::OutBack).OnComplete(std::move(onComplete));
    return pop;
}

void TweenManager::ScaleBlinkEffect(engine::Transform* trans, std::function<void()> onComplete, float scaleCoeff) {
    constexpr float kVelocity = 2;  // scale units per second
    engine::Ref<engine::Transform> t(trans);
    StartChain(trans,
               {[t, scaleCoeff] { return TweenScaleVelocity(t.Get(), scaleCoeff, kVelocity); },
                [t] { return TweenScaleVelocity(t.Get(), 1, kVelocity); }},
               false, std::move(onComplete));
}

std::shared_ptr<TweenManager::TweenerExtra> TweenManager::ScaleBlinkEffectTime(engine::Transform* trans,
                                                                               float scaleTime, bool isLoop,
                                                                               std::function<void()> onCompleteScale) {
    // Held as a reference rather than a raw pointer, because the stages run later, when the object
    // may already be destroyed.
    engine::Ref<engine::Transform> t(trans);
    // Each way takes scaleTime whatever the scale is at that moment. The first cycle grows from
    // the current scale and later ones from 1, where the second stage ends.
    return StartChain(trans,
                      {[t, scaleTime] { return TweenScaleTime(t.Get(), glm::vec3(1.2f), scaleTime); },
                       [t, scaleTime] { return TweenScaleTime(t.Get(), glm::vec3(1), scaleTime); }},
                      isLoop, std::move(onCompleteScale));
}

std::shared_ptr<TweenManager::TweenerExtra> TweenManager::Rotate(engine::Transform* trans, float timePerSpin,
                                                                 bool isUsingUnscaleTime) {
    engine::Ref<engine::Transform> t(trans);
    // A single stage that follows itself: LocalAxisAdd adds -360 degrees to the present rotation,
    // so each turn begins and ends at the same angle and the restart shows no jump.
    auto spin = [t, timePerSpin, isUsingUnscaleTime] {
        return TweenRotate(t.Get(), {0, 0, -360}, timePerSpin, engine::RotateMode::LocalAxisAdd, isUsingUnscaleTime);
    };
    return StartChain(trans, {spin}, true, nullptr);
}

std::shared_ptr<TweenManager::TweenerExtra> TweenManager::BlinkImage(engine::Image* imageBlink, bool loop,
                                                                     std::function<void()> onDone, float timeBlink,
                                                                     bool isUsingUnscaleTime) {
    engine::Ref<engine::Image> image(imageBlink);
    return StartChain(imageBlink,
                      {[image, timeBlink, isUsingUnscaleTime] {
                           // Five arguments select the overload with a start value, which sets the
                           // alpha to 0 when this stage begins. An image that was opaque therefore
                           // vanishes first and then fades in.
                           return TweenChangeAlphaImage(image.Get(), 0.f, 1.f, timeBlink, isUsingUnscaleTime);
                       },
                       [image, timeBlink, isUsingUnscaleTime] {
                           // Here the four arguments mean to = 0 and duration = timeBlink, because
                           // the last one is a bool. The fade starts from the alpha the first
                           // stage reached.
                           return TweenChangeAlphaImage(image.Get(), 0.f, timeBlink, isUsingUnscaleTime);
                       }},
                      loop, std::move(onDone));
}

std::shared_ptr<TweenManager::TweenerExtra> TweenManager::SwingObj(engine::Transform* trans, float angle, float time,
                                                                   bool isLoop, std::function<void()> onComplete,
                                                                   engine::Ease easeType) {
    // Each swing as (multiple of angle, multiple of time): out to one side, across twice, back to rest.
    static constexpr std::pair<float, float> kSwings[] = {{1, 0.5f}, {-1, 1}, {1, 1}, {-1, 1}, {0, 0.5f}};
    engine::Ref<engine::Transform> t(trans);
    std::vector<Stage> stages;
    for (auto [side, share] : kSwings) {
        // to and duration are copied into each stage, since the loop variables are gone by the
        // time it runs.
        stages.push_back([t, to = side * angle, duration = share * time, easeType] {
            // The angles are absolute, not added to the present ones: x and y are driven to 0 as
            // well, and rest means 0 degrees even for an object that started tilted.
            engine::Tween swing = TweenRotate(t.Get(), {0, 0, to}, duration, engine::RotateMode::Fast);
            swing.SetEase(easeType);
            return swing;
        });
    }
    return StartChain(trans, std::move(stages), isLoop, std::move(onComplete));
}

// Sets the scale to 0 before growing, so it also reopens a panel that ScaleOff left at scale 0.
// Activating such a panel by hand would leave it too small to see.
void TweenManager::ScaleOpen(engine::Transform* panel, std::function<void()> onDone) {
    if (panel) panel->GetGameObject()->SetActive(true);
    TweenScaleTime(panel, glm::vec3(0), glm::vec3(1), 0.4f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete(std::move(onDone));
}

// In-back first swells the panel slightly above 1 and then shrinks it. If the tween is killed on
// the way, the panel stays active at its current scale and onDone does not run.
void TweenManager::ScaleOff(engine::Transform* panel, std::function<void()> onDone) {
    engine::Ref<engine::Transform> p(panel);
    TweenScaleTime(panel, glm::vec3(1), glm::vec3(0), 0.4f)
        .SetEase(engine::Ease::InBack)
        .OnComplete([p, onDone = std::move(onDone)] {
            // Looks the panel up again, as it may have been destroyed during the 0.4 seconds.
            // Deactivating comes before onDone so that a callback which opens the panel again is
            // not undone.
            if (engine::Transform* closed = p.Get()) closed->GetGameObject()->SetActive(false);
            // Calling an empty std::function throws, and onDone is empty by default.
            if (onDone) onDone();
        });
}
