/*
 * Shows the sails with a given sprite and turns them by a tween whose handle, spin_, also tells
 * whether they are spinning.
 */
#include "src/levels/level2/Lv2_Propeller.h"

#include <utility>

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Level2 {

void Lv2_Propeller::Reflect(engine::Reflector& r) { r.Field("image", image); }

void Lv2_Propeller::OnDestroy() { PlayRotate(false); }

void Lv2_Propeller::Setup(std::shared_ptr<engine::Sprite> sprite) {
    GetGameObject()->SetActive(true);
    engine::Image* picture = image ? image->GetGameObject()->GetComponent<engine::Image>() : nullptr;
    if (picture) picture->SetSprite(std::move(sprite));
}

void Lv2_Propeller::PlayRotate(bool spin) {
    if (!image) return;
    // The old tween goes first, so calling PlayRotate(true) twice leaves one spin, not two on the
    // same image.
    if (engine::Tweens* tweens = engine::Tweens::Current()) tweens->Kill(image.Get());
    spin_.reset();
    if (spin) spin_ = TweenManager::Rotate(image.Get(), kSecondsPerTurn);
}

bool Lv2_Propeller::Spinning() const { return spin_ && spin_->tweener.IsActive(); }

}  // namespace Level2
