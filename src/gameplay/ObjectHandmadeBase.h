#pragma once

#include "engine/scene/Behaviour.h"

// The home a level builds, on the home's root. Each level decides what its display states show.
class ObjectHandmadeBase : public engine::Behaviour {
public:
    // The name references to any level's ObjectHandmadeBase are checked against; each level class names itself.
    static constexpr const char* kTypeName = "ObjectHandmadeBase";

    // Finished with the saved choices (the level-select screen).
    virtual void SetObject() {}
    // The look at the start of the level, before the intro.
    virtual void SetDefault() {}
    // The look in which play begins.
    virtual void SetNormal() {}
    // Stops the home's looping animations.
    virtual void StopAnim() {}

    // Deactivates every direct child of the home's root.
    void DeactiveAll();
};
