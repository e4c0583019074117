#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/DragTo.h"

// Parts that come one after another, each dragged onto its own outline, in a fixed order: part k
// slides in (or is simply offered), its outline shows, the pointing hand hints from the part to the
// outline, and a drop inside the outline places it; the next part comes a moment later, and the
// last one ends the sequence. Each part gets its own drag controller, locked once it is placed. What
// a placed part shows on the home, and how the session goes on, is the configuring session's.
//
// The owner of the settings' callbacks keeps this object for as long as the sequence runs; Start
// begins again from the first part.
class PiecesToOutlines {
public:
    struct Settings {
        // Per step, the part the child drags; one entry serves every step.
        std::vector<engine::Ref<engine::EventTrigger>> parts;
        // Per step, where its part belongs: the drop area, and the outline shown while the step waits.
        std::vector<engine::Ref<engine::RectTransform>> outlines;
        // False when the drop area is the placed part itself, which the session shows on success.
        bool showOutlines = true;

        // What slides in with each part (its parts ride on it; hidden once its part is placed); null
        // slides the part itself.
        engine::Ref<engine::Transform> carrier;
        // The slide runs between the world positions of these; with no slideTo the part is offered
        // where it stands, with no slideFrom the slide starts from there.
        engine::Ref<engine::Transform> slideFrom;
        engine::Ref<engine::Transform> slideTo;
        // World units per second.
        float slideSpeed = 20;

        // Whether a dropped part goes back to its place (false: it stays where it was let go).
        bool resetPos = true;
        float dragScale = 1;
        // Seconds from a part placed to the next one coming.
        float nextDelay = 0.5f;

        // Before part k comes: its pictures.
        std::function<void(int step)> onPresent;
        // The first movement of a drag of part k.
        std::function<void(int step)> onBeginDrag;
        // Every release of part k, and whether it was placed (then shown on the home).
        std::function<void(int step, bool placed)> onDropped;
        // The last part has been placed.
        std::function<void()> onDone;
    };

    // Starts at the first part; waits run on owner, so they stop with it.
    void Start(engine::Behaviour& owner, Settings settings);

    // Parts placed so far.
    int Step() const { return step_; }
    // The controller of the part waiting now (null before the first has arrived).
    const std::shared_ptr<DragTo>& Drag() const { return drag_; }

private:
    void Present();
    void Offer();
    void Released(bool placed);
    void Hint() const;
    engine::EventTrigger* Part() const;
    engine::Transform* Mover() const;
    engine::RectTransform* Outline() const;
    int Steps() const { return int(settings_.outlines.size()); }

    Settings settings_;
    engine::Ref<engine::Behaviour> owner_;
    int step_ = 0;
    // Counts the runs, so that a slide or wait of an earlier run does nothing.
    int run_ = 0;
    std::shared_ptr<DragTo> drag_;
};
