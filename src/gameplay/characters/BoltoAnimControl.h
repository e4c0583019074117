/*
 * Gives one character its type name and photo frame choice; its animations come unchanged from
 * CharacterAnimControl.
 */
#pragma once

#include "src/gameplay/characters/CharacterAnimControl.h"

// The bear cub.
class BoltoAnimControl : public CharacterAnimControl {
public:
    static constexpr const char* kTypeName = "BoltoAnimControl";
    const char* TypeName() const override { return kTypeName; }

    // One of 7, 8, 9, 10, uniformly.
    int CaptureFrame() override;
};
