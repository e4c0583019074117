/*
 * Adapts the shared character animation control to the calf, changing just the type name and
 * capture frame.
 */
#pragma once

#include "src/gameplay/characters/CharacterAnimControl.h"

// The elephant calf.
class DumbleAnimControl : public CharacterAnimControl {
public:
    static constexpr const char* kTypeName = "DumbleAnimControl";
    const char* TypeName() const override { return kTypeName; }

    // 7 to 10, uniformly.
    int CaptureFrame() override;
};
