#pragma once

#include "engine/scene/Behaviour.h"

// Starts the random background tracks of the play scene before its first frame.
class GameplayMusic : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "GameplayMusic";
    const char* TypeName() const override { return kTypeName; }

protected:
    void Start() override;
};
