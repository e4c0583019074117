#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

namespace showcase {

// Fills an image over and over: 0 to 1 in `period` seconds, then holds it full for `hold` seconds.
class ShowcaseFill : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ShowcaseFill";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

protected:
    void Update() override;

private:
    engine::Ref<engine::Image> image_;
    float period_ = 3;
    float hold_ = 0.5f;
    float elapsed_ = 0;
};

}  // namespace showcase
