#pragma once

#include "engine/scene/Behaviour.h"

// Starts the random background tracks of the level-select menu before its first frame.
class MenuMusic : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "MenuMusic";
    const char* TypeName() const override { return kTypeName; }

protected:
    void Start() override;
};
