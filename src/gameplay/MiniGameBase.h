#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"

// A small game a session opens; it raises OnComplete when the child has finished it.
class MiniGameBase : public engine::Behaviour {
public:
    // The name references to any level's MiniGameBase are checked against; each level class names itself.
    static constexpr const char* kTypeName = "MiniGameBase";

    std::function<void()> OnComplete;

    virtual void Init() {}
    virtual void Deactive() {}
};
