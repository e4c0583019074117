#pragma once

#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}  // namespace engine

// Something a held finger drives: a screw, a wrench, a screwdriver, a valve. Any behaviour with
// SetDefault, ResetPos, PlayAnim, Pause and an OnComplete callback fits (the hold tools all do);
// a driven whose behaviour is gone does nothing.
class HoldDriven {
public:
    HoldDriven() = default;
    template <class Tool>
    static HoldDriven Of(Tool* tool) {
        static constexpr Ops kOps{
            [](engine::Behaviour& b) { static_cast<Tool&>(b).SetDefault(); },
            [](engine::Behaviour& b) { static_cast<Tool&>(b).ResetPos(); },
            [](engine::Behaviour& b) { static_cast<Tool&>(b).PlayAnim(); },
            [](engine::Behaviour& b) { static_cast<Tool&>(b).Pause(); },
            [](engine::Behaviour& b, std::function<void()> f) { static_cast<Tool&>(b).OnComplete = std::move(f); },
        };
        return HoldDriven(tool, &kOps);
    }

    explicit operator bool() const { return bool(tool); }
    // The tool's object, where its effect plays; null when gone.
    engine::Transform* GetTransform() const { return tool ? tool->GetTransform() : nullptr; }

    void SetDefault() const { Run(ops ? ops->setDefault : nullptr); }
    void ResetPos() const { Run(ops ? ops->resetPos : nullptr); }
    void PlayAnim() const { Run(ops ? ops->playAnim : nullptr); }
    void Pause() const { Run(ops ? ops->pause : nullptr); }
    // Sets the tool's completion callback.
    void OnComplete(std::function<void()> f) const {
        if (engine::Behaviour* b = tool.Get()) ops->onComplete(*b, std::move(f));
    }

private:
    struct Ops {
        void (*setDefault)(engine::Behaviour&);
        void (*resetPos)(engine::Behaviour&);
        void (*playAnim)(engine::Behaviour&);
        void (*pause)(engine::Behaviour&);
        void (*onComplete)(engine::Behaviour&, std::function<void()>);
    };

    HoldDriven(engine::Behaviour* tool, const Ops* ops) : tool(tool), ops(ops) {}
    void Run(void (*op)(engine::Behaviour&)) const {
        if (engine::Behaviour* b = tool.Get(); b && op) op(*b);
    }

    engine::Ref<engine::Behaviour> tool;
    const Ops* ops = nullptr;
};
