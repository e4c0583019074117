/*
 * Each step passes through Present, which brings the mover in, Offer, which builds a fresh drag
 * controller for the part, and Released, which either hints again or advances step_ and schedules
 * Present after a delay. step_ picks the part and the outline throughout. The slide and the wait
 * capture run_, so a restart leaves their callbacks without effect.
 */
#include "src/gameplay/PiecesToOutlines.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/ChildActivation.h"
#include "src/gameplay/GameplayBase.h"
#include "src/ui/TutorialManager.h"

void PiecesToOutlines::Start(engine::Behaviour& owner, Settings settings) {
    settings_ = std::move(settings);
    owner_ = &owner;
    step_ = 0;
    ++run_;
    drag_.reset();
    size_t parts = settings_.parts.size();
    // With three outlines, one part or three pass and two are refused. drag_ is already empty
    // here, so Drag() gives null after a refusal.
    if (settings_.outlines.empty() || (parts != 1 && parts != settings_.outlines.size())) {
        engine::Log::Warning("PiecesToOutlines: {} parts for {} outlines (one part for all, or one each); nothing "
                             "to place",
                             parts, settings_.outlines.size());
        return;
    }
    if (settings_.showOutlines)
        for (const auto& outline : settings_.outlines) SetActive(outline.Get(), false);
    Present();
}

void PiecesToOutlines::Present() {
    if (settings_.onPresent) settings_.onPresent(step_);
    engine::Transform* mover = Mover();
    if (!mover) return Offer();
    mover->GetGameObject()->SetActive(true);
    SetActive(Part(), true);
    if (!settings_.slideTo) return Offer();
    // The slide sets its own starting point, so a mover left at slideTo by the step before begins
    // again at slideFrom.
    glm::vec3 from = settings_.slideFrom ? settings_.slideFrom->Position() : mover->Position();
    TweenManager::TweenMoveVelocity(mover, from, settings_.slideTo->Position(), settings_.slideSpeed, false)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this, run = run_] {
            if (run == run_) Offer();
        });
}

void PiecesToOutlines::Offer() {
    engine::RectTransform* outline = Outline();
    if (settings_.showOutlines)
        for (int i = 0; i < Steps(); ++i) SetActive(settings_.outlines[size_t(i)].Get(), i == step_);
    glm::vec2 place = outline ? glm::vec2(outline->Position()) : glm::vec2(0);
    drag_ = std::make_shared<DragTo>(std::vector<engine::EventTrigger*>{Part()}, outline, std::vector<glm::vec2>{place});
    drag_->dragScale = settings_.dragScale;
    drag_->isResetPos = settings_.resetPos;
    // The callbacks belong to the controller, which this object owns.
    drag_->OnBeginDrag = [this](int) {
        if (Tutorial::TutorialManager* tutorial = Tutorial::TutorialManager::Instance()) tutorial->StopPointer();
        if (settings_.onBeginDrag) settings_.onBeginDrag(step_);
    };
    // A new controller replaces the previous step's locked one, so these callbacks only serve the
    // part now waiting.
    drag_->OnPointerUp = [this](int, bool success, int) { Released(success); };
    Hint();
}

void PiecesToOutlines::Released(bool placed) {
    // Kept before step_ moves on, so the callback gets the index of the part that was released,
    // while Step() already counts it as placed.
    int step = step_;
    if (!placed) {
        Hint();
        if (settings_.onDropped) settings_.onDropped(step, false);
        return;
    }
    drag_->isLock = true;
    if (settings_.showOutlines) SetActive(Outline(), false);
    if (settings_.carrier) settings_.carrier->GetGameObject()->SetActive(false);
    ++step_;
    if (settings_.onDropped) settings_.onDropped(step, true);
    if (step_ >= Steps()) {
        if (settings_.onDone) settings_.onDone();
        return;
    }
    if (!owner_) return;
    owner_->StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(settings_.nextDelay, [this, run = run_] {
        // If Start runs during the wait, run_ goes from 1 to 2, say, while this still holds 1, and
        // the old sequence does not present a part in the new one.
        if (run == run_) Present();
    }));
}

void PiecesToOutlines::Hint() const {
    Tutorial::TutorialManager* tutorial = Tutorial::TutorialManager::Instance();
    engine::Transform* mover = Mover();
    engine::RectTransform* outline = Outline();
    if (!tutorial || !mover || !outline) return;
    tutorial->StartPointer(mover->Position(), outline->Position(), GameplayBase::delayTimeTutorial);
}

engine::EventTrigger* PiecesToOutlines::Part() const {
    // A single part stays at index 0 for each step. With one part per outline, step_ equals the
    // size once the last is placed, and the result is null.
    size_t index = settings_.parts.size() == 1 ? 0 : size_t(step_);
    return index < settings_.parts.size() ? settings_.parts[index].Get() : nullptr;
}

engine::Transform* PiecesToOutlines::Mover() const {
    if (settings_.carrier) return settings_.carrier.Get();
    engine::EventTrigger* part = Part();
    return part ? part->GetTransform() : nullptr;
}

engine::RectTransform* PiecesToOutlines::Outline() const {
    return step_ < Steps() ? settings_.outlines[size_t(step_)].Get() : nullptr;
}
