#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace showcase {

// Counts the taps on a button and shows the count in a text.
class ShowcaseCounter : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ShowcaseCounter";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    int Count() const { return count_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTap();

    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Text> label_;
    // The label after n taps: prefix followed by n.
    std::string prefix_ = "Taps: ";
    int count_ = 0;
};

}  // namespace showcase
