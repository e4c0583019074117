#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"

class CustomButton;
class LevelViewMenu;

// The level-select menu: a horizontally scrolling strip of islands, one per level. On the first visit
// of a run the strip scrolls once across while input is blocked; later visits start where the child
// left it. Every few seconds a character near the middle of the screen does a little happy animation.
class MenuUIManager : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "MenuUIManager";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Seconds before the first-visit scroll starts.
    static constexpr float kFirstScrollDelay = 0.5f;
    // Speed of the first-visit scroll, canvas units per second.
    static constexpr float kFirstScrollVelocity = 1000;
    // Seconds between two happy animations.
    static constexpr float kCharacterAnimRate = 3;
    // An island counts as near the centre when its world x lies closer than this to 0 (world units).
    static constexpr float kNearCentreX = 12;

    engine::Ref<CustomButton> homeBtn;
    engine::Ref<engine::ScrollRect> scroll;
    // The scrolled strip.
    engine::Ref<engine::RectTransform> content;
    // One per level; index = level number.
    std::vector<engine::Ref<LevelViewMenu>> levelViews;
    // A full-screen blocker shown during the first-visit scroll.
    engine::Ref<engine::GameObject> blockArea;

    // How many times the menu has been created in this run.
    static int menuScreenTime;
    // The strip's anchored position when the menu was last destroyed.
    static glm::vec2 lastPos;

    // Indices of the level views near the screen centre, in order.
    std::vector<int> nearIsland;

    // Refills nearIsland from the islands' world positions.
    void OnScroll(glm::vec2 normalizedPosition);
    // The index the next happy animation goes to: uniform over nearIsland, 0 when it is empty.
    int PickIsland() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnClickHome();
    void SetupScene();
    void PlayFirstScroll();
    void AnimNearCharacter();

    engine::Tween scrollTween_;
};
