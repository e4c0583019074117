/*
 * Builds tweens for transforms, sprites, canvas groups and plain numbers from the engine's
 * shortcuts and the inherited operations. Calls that take an unscaled flag either apply it here
 * through OnClock or hand it on to the call that does the work. Delays, number tweens and the
 * sequences assembled here need the running tween manager and are skipped when there is none. The
 * helpers are static and never read the loaded instance, which Instance() keeps for later calls.
 */
#include "src/common/zav/TweenManager.h"

#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/resource/ConfigurationAsset.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "src/core/zav/LoadSource.h"

namespace Zav::Common {
namespace {

namespace tw = engine::tween;

// The running manager; logs when there is none.
engine::Tweens* Manager() {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (!tweens) engine::Log::Error("TweenManager: no tween manager is running");
    return tweens;
}

}  // namespace

std::shared_ptr<TweenManager> TweenManager::instance_;

TweenManager* TweenManager::Instance() {
    // Once loaded, the instance is kept, so later calls skip both the load and the setup. A failed
    // load leaves the field null, so the next call tries and logs again.
    if (instance_) return instance_.get();
    instance_ = LoadSource::LoadObject<TweenManager>(AssetName);
    if (!instance_) engine::Log::Error("TweenManager: create the \"{}\" asset under resources/", AssetName);
    SetupTweens();
    return instance_.get();
}

std::shared_ptr<engine::Asset> TweenManager::LoadAsset(const std::vector<uint8_t>& bytes, const std::string& origin) {
    std::string text(bytes.begin(), bytes.end());
    // The leading :: matters: inside this class a plain kTypeName is "Zav.Common.TweenManager",
    // which is not the type the file is authored as.
    if (!engine::ReadConfigurationAsset(text, origin, ::TweenManager::kTypeName)) return nullptr;
    return std::make_shared<TweenManager>();
}

engine::Tween TweenManager::TweenRotate(engine::Transform* trans, glm::vec3 to, float duration,
                                        engine::RotateMode mode, bool isLocal, bool unscaled) {
    engine::Tween rotate = isLocal ? tw::RotateLocal(trans, to, duration, mode) : tw::Rotate(trans, to, duration, mode);
    return OnClock(rotate, unscaled);
}

engine::Tween TweenManager::TweenRotate(engine::Transform* trans, glm::vec3 start, glm::vec3 to, float duration,
                                        engine::RotateMode mode, bool isLocal, bool unscaled) {
    // The start pose is applied at once, in the same space the tween will use, so the turn begins
    // from it rather than from the current angles.
    if (trans && isLocal) trans->SetLocalEulerAngles(start);
    if (trans && !isLocal) trans->SetEulerAngles(start);
    return TweenRotate(trans, to, duration, mode, isLocal, unscaled);
}

engine::Sequence TweenManager::TweenJumpVelocity(engine::Transform* trans, glm::vec3 to, float jumpPower,
                                                 int numJump, float velocity, bool isLocal, bool unscaled) {
    // A missing target measures no distance; the jump itself then does nothing.
    float distance = trans ? glm::distance(trans->Position(), to) : 0;
    // Only the straight line counts: from (0, 0, 0) to (3, 4, 0) the distance is 5, whatever the
    // jump power or the number of jumps.
    return TweenJumpTime(trans, to, jumpPower, numJump, TravelTime(distance, velocity), isLocal, unscaled);
}

engine::Sequence TweenManager::TweenJumpVelocity(engine::Transform* trans, glm::vec3 start, glm::vec3 to,
                                                 float jumpPower, int numJump, float velocity, bool isLocal,
                                                 bool unscaled) {
    // The qualifier is required: this overload hides the inherited one, so an unqualified call
    // would call itself without end.
    return TweenOperations::TweenJumpVelocity(trans, start, to, jumpPower, numJump, velocity, isLocal, unscaled);
}

engine::Tween TweenManager::TweenChangeAlphaSpriteRend(engine::SpriteRenderer* sprite, float to, float duration,
                                                       bool unscaled) {
    return SpriteAlpha(sprite, to, duration, unscaled);
}

engine::Tween TweenManager::TweenChangeAlphaSpriteRend(engine::SpriteRenderer* sprite, float start, float to,
                                                       float duration, bool unscaled) {
    // With the leading :: this reaches the game's class; a plain TweenManager here would name this
    // one.
    return ::TweenManager::TweenChangeAlphaSprite(sprite, start, to, duration, unscaled);
}

engine::Tween TweenManager::TweenColorSpriteRend(engine::SpriteRenderer* sprite, engine::Color start,
                                                 engine::Color to, float duration, bool unscaled) {
    return SpriteColor(sprite, start, to, duration, unscaled);
}

engine::Tween TweenManager::TweenChangeAlphaCanvasGroup(engine::CanvasGroup* cvg, float to, float duration,
                                                        bool unscaled) {
    return OnClock(tw::Fade(cvg, to, duration), unscaled);
}

engine::Tween TweenManager::TweenChangeAlphaCanvasGroup(engine::CanvasGroup* cvg, float start, float to,
                                                        float duration, bool unscaled) {
    // Must come before the fade is made, since the overload without a start fades from whatever
    // alpha the group has.
    if (cvg) cvg->SetAlpha(start);
    return TweenChangeAlphaCanvasGroup(cvg, to, duration, unscaled);
}

engine::Tween TweenManager::TweenDelay(float delayTime, std::function<void()> callback, bool unscaled) {
    engine::Tweens* tweens = Manager();
    // Callers get an empty tween here and the callback is dropped, so it never runs.
    if (!tweens) return {};
    engine::Tween wait = tweens->Delay(delayTime);
    wait.OnComplete(std::move(callback));
    return OnClock(wait, unscaled);
}

engine::Tween TweenManager::TweenFloatTime(float from, float to, float duration, std::function<void(float)> onUpdate,
                                           bool unscaled) {
    engine::Tweens* tweens = Manager();
    if (!tweens) return {};
    // The getter is read once, when the tween starts, so a constant gives the start value.
    auto setter = [onUpdate = std::move(onUpdate)](float value) {
        // Calling an empty std::function throws, so a null onUpdate is skipped and the tween just
        // runs its time.
        if (onUpdate) onUpdate(value);
    };
    return OnClock(tweens->To([from] { return from; }, std::move(setter), to, duration), unscaled);
}

engine::Tween TweenManager::TweenFloatVelocity(float from, float to, float velocity,
                                               std::function<void(float)> onUpdate, bool unscaled) {
    // The absolute value keeps the distance positive for falling runs: 10 to 4 covers 6, the same
    // as 4 to 10.
    return TweenFloatTime(from, to, TravelTime(std::abs(from - to), velocity), std::move(onUpdate), unscaled);
}

float TweenManager::TweenEasedValue(float from, float to, float lifetimePercentage, engine::Ease ease) {
    // The eased value is not clamped: from 10 to 20, an eased 0.5 gives 15, while an overshooting
    // 1.1 gives 21.
    return from + (to - from) * engine::easing::Evaluate(ease, lifetimePercentage);
}

float TweenManager::TweenEasedValue(float from, float to, float lifetimePercentage,
                                    const engine::AnimationCurve& easeCurve) {
    // The last key's time stretches the percentage over the curve: with that key at 2, a
    // percentage of 0.25 reads the curve at 0.5. An empty curve has no last key to read, so its
    // length is 0.
    float length = easeCurve.Empty() ? 0 : easeCurve.Keys().back().time;
    return from + (to - from) * easeCurve.Evaluate(lifetimePercentage * length);
}

engine::Tween TweenManager::ScaleToShow(engine::Transform* obj) {
    engine::Tween show = TweenScaleTime(obj, glm::vec3(0), glm::vec3(1), 0.4f);
    // Out-back passes the target before settling, so the object briefly grows beyond scale 1.
    show.SetEase(engine::Ease::OutBack);
    return show;
}

engine::Tween TweenManager::ScaleToHide(engine::Transform* obj) {
    engine::Tween hide = TweenScaleTime(obj, glm::vec3(1), glm::vec3(0), 0.4f);
    // In-back first pulls away from the target, so the object swells slightly above 1 before it
    // shrinks.
    hide.SetEase(engine::Ease::InBack);
    return hide;
}

engine::Sequence TweenManager::ShakeFail(engine::Transform* trans) {
    // Each wobble as (local z angle in degrees, seconds).
    static constexpr std::pair<float, float> kWobbles[] = {{15, 0.1f}, {-15, 0.2f}, {0, 0.1f}};
    engine::Tweens* tweens = Manager();
    if (!tweens || !trans) return {};
    // Appended steps run one after another. The middle swing covers 30 degrees, from 15 to -15, so
    // its 0.2 s keeps the pace of the 15-degree swings at 0.1 s. Every step also targets 0 for
    // local x and y.
    engine::Sequence wobble = tweens->CreateSequence();
    for (auto [angle, seconds] : kWobbles)
        wobble.Append(tw::RotateLocal(trans, {0, 0, angle}, seconds, engine::RotateMode::Fast));
    return wobble;
}

void TweenManager::ScaleConfirm(engine::Transform* trans, std::function<void()> onComplete) {
    // The callback runs later, so it holds a reference that can be tested instead of a raw
    // pointer. If the object is gone by then, the second stage and onComplete are both skipped.
    engine::Ref<engine::Transform> t(trans);
    TweenScaleTime(trans, glm::vec3(1.2f), 0.2f).OnComplete([t, onComplete = std::move(onComplete)] {
        // The object may have been destroyed between the two stages.
        if (!t) return;
        TweenScaleTime(t.Get(), glm::vec3(1), 0.1f).OnComplete(onComplete);
    });
}

engine::Sequence TweenManager::JumpTo(engine::Transform* trans, glm::vec3 to) {
    return TweenJumpTime(trans, to, 3, 1, 0.5f, false);
}

void TweenManager::FallToGroundAnim(engine::Transform* trans) {
    engine::Tweens* tweens = Manager();
    if (!tweens || !trans) return;
    // A scale tween still running would write to the same scale as the squash. The squash
    // therefore starts from wherever the scale was stopped, and its last step always ends at 1.
    tweens->Kill(trans, false);
    // Each step as (local scale, seconds): wide, tall, then back to rest.
    static const std::pair<glm::vec3, float> kSquash[] = {
        {{1.1f, 0.9f, 1}, 0.1f}, {{0.9f, 1.1f, 1}, 0.1f}, {glm::vec3(1), 0.05f}};
    engine::Sequence squash = tweens->CreateSequence();
    for (auto [scale, seconds] : kSquash) squash.Append(tw::Scale(trans, scale, seconds));
}

}  // namespace Zav::Common
