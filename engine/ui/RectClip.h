#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// Cuts what a canvas draws on this object and everything under it to this object's rect, and keeps
// the pointer from hitting what is cut away: content that pans inside a frame, a part sinking behind
// a board. Clips nest: what lies under two of them is cut to both. A rotated or scaled rect clips to
// its axis-aligned box on the screen, since the draw list clips to screen rectangles. Scroll views
// clip their viewport the same way without one. Disabling the component lifts the clip.
class RectClip : public Behaviour {
public:
    static constexpr const char* kTypeName = "RectClip";
    const char* TypeName() const override { return kTypeName; }
    RectClip() { AddKinds(kKindRectClip); }

    // Whether an enabled clip sits on the object.
    static bool On(const GameObject& object);

protected:
    void OnEnable() override;
};

}  // namespace engine
