#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/DragTo.h"

class GameplayBase;

// A session in which the child drags choices from a pop-up option list onto the home: a style (one
// drop area; its outline shows while dragging until a style is placed, and later drops change it), a
// decoration (several drop places in one area; a guide shows on every drag), or one style for each of
// a few areas filled in turn (a row of bricks, a fence's boards). Each successful drop reaches
// onPlaced at once, so the record and the home always hold the last choice, then onCompletable lets
// the child go on. The session ends with Close, which the Next button may run by itself.
//
// The owner (a gameplay script or a session behaviour) keeps this object for as long as its list can
// be dragged; Start replaces whatever an earlier run had wired.
class StyleChoiceSession {
public:
    // One successful drop.
    struct Drop {
        // The option dropped: a style, colour or decoration number.
        int option = 0;
        // The drop place nearest to where it was let go (0 with a single place).
        int destination = 0;
        // The drop area it filled (0 with a single area).
        int frame = 0;
        // Whether it is the first drop placed since Start.
        bool first = false;
        // World x and y where the finger let go.
        glm::vec2 released{0};
    };

    enum class Closing {
        // The options shrink away (the list closes), then the root goes.
        Animated,
        // The list and the root go at once.
        AtOnce,
    };

    struct Settings {
        // The drop areas on the home, filled in turn. With one, every drop goes there; with more, each
        // takes one choice, then the next is the target, and the list locks after the last.
        std::vector<engine::Ref<engine::RectTransform>> frames;
        // Drop places in world units (one area only); empty means one, the area's anchored position.
        std::vector<glm::vec2> destinations;
        engine::Ref<engine::GameObject> list;
        // Option i is choice i.
        std::vector<engine::Ref<engine::EventTrigger>> options;
        // Option i shows pictures[i]; empty keeps the authored looks.
        std::vector<std::shared_ptr<engine::Sprite>> pictures;
        // Scale of an option while it is dragged.
        float dragScale = 1;

        // Whether something shows where to drop while an option is dragged.
        bool showGuide = true;
        // What shows; null means the drop area in turn itself.
        engine::Ref<engine::GameObject> guide;
        // Per option, the guide's picture while that option is dragged; empty keeps the guide's own.
        std::vector<std::shared_ptr<engine::Sprite>> outlines;
        // True for a style (the guide shows only until the area in turn has a choice), false for
        // decorations.
        bool guideUntilPlaced = true;
        // Whether the other options, and the dragged option's slot background, hide during a drag.
        bool hideOtherOptions = false;

        // Active from Start until the session is closed; may be null.
        engine::Ref<engine::GameObject> root;

        // Writes the choice into the record and shows it on the home.
        std::function<void(const Drop&)> onPlaced;
        // After each placed choice: the first call shows the Next button, later ones make it blink.
        std::function<void()> onCompletable;
        // Every drag's first movement, after the guide has shown.
        std::function<void(int option)> onBeginDrag;
        // With several areas: the last one has its choice.
        std::function<void()> onFilled;

        // When set, the Next button's one-shot action closes the session this way, then calls onClosed.
        std::optional<Closing> closeOnNext;
        std::function<void()> onClosed;
    };

    // Activates the root, hides the guide and opens the list through script's DragOptions; drops count
    // once the list has popped in.
    void Start(GameplayBase& script, Settings settings);
    // Ends the session; onClosed runs once the list and the root are gone.
    void Close(Closing how, std::function<void()> onClosed = nullptr);
    // Opens the list again and unlocks it on the area in turn, for a session that locked Drag() and
    // closed the list between two areas (another session runs in the pause).
    void Resume();

    // Whether a choice has been placed since Start.
    bool Placed() const { return placed_; }
    // The drop area in turn.
    int Frame() const { return frame_; }
    // The controller of the list in use (null before Start).
    const std::shared_ptr<DragTo>& Drag() const { return drag_; }

private:
    void Picked(int option);
    void Dropped(int option, bool success, int destination);
    void ShowGuide(int option, bool show);
    engine::GameObject* Guide() const;
    engine::RectTransform* Target() const;
    std::vector<glm::vec2> Destinations() const;
    // With several areas: the next one becomes the target.
    void NextFrame();
    // Hides the other options and the dragged option's slot background, or shows them again.
    void ShowOtherOptions(int dragged, bool show);

    Settings settings_;
    bool placed_ = false;
    int frame_ = 0;
    // Whether the area in turn has a choice.
    bool placedHere_ = false;
    // Counts the runs, so that a list still popping in from an earlier run reports nothing.
    int run_ = 0;
    std::shared_ptr<DragTo> drag_;
};
