#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

namespace Level3 {

// One ice-cream brick of the house with the cream on its top. A brick of the second row is laid
// raised on the cream below it and hammered down later.
class Lv3_Brick : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv3_Brick";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Remembers where the brick belongs; the brick and its cream hide.
    void Setup();
    void SetImage(std::shared_ptr<engine::Sprite> sp);
    // Shown where it belongs.
    void ShowNormal();
    // Shown raised by `raise`, resting on cream not yet pressed.
    void ShowAboveCream();
    // Back down where it belongs.
    void BePushDown();
    // The cream pressed flat.
    void BePushCreamDown();
    // The cream shown raised.
    void ShowCream0();
    // The cream shown pressed, at once.
    void ShowCream1();
    // The brick fades in.
    void FadeInRandomBrick();
    // The cream fades in where it stands.
    void FadeInCream();
    void SetCreamSprite(std::shared_ptr<engine::Sprite> sp);

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> cream;
    // Where the trowel goes to throw cream on this brick.
    engine::Ref<engine::RectTransform> shovelPos;
    // The cream raised and pressed.
    engine::Ref<engine::RectTransform> cream0Pos;
    engine::Ref<engine::RectTransform> cream1Pos;
    // How high a brick laid on cream not yet pressed rests, canvas units.
    float raise = 60;

    // Seconds of a press, and of a fade in.
    static constexpr float kPushTime = 0.2f;
    static constexpr float kFadeTime = 0.5f;

private:
    glm::vec3 pos_{0};
};

}  // namespace Level3
