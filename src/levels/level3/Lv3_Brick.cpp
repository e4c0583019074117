/*
 * Places, hides and animates one brick and its cream. Setup must run before the other moves,
 * because it stores the position that ShowNormal, ShowAboveCream and BePushDown work from. The
 * cream has no stored position: its target is read from the cream0Pos or cream1Pos marker at each
 * call.
 */
#include "src/levels/level3/Lv3_Brick.h"

#include <utility>

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/GameplayManager.h"

namespace Level3 {

void Lv3_Brick::Reflect(engine::Reflector& r) {
    r.Field("image", image, engine::FieldFlags::Required);
    r.Field("cream", cream, engine::FieldFlags::Required);
    r.Field("shovelPos", shovelPos, engine::FieldFlags::Required);
    r.Field("cream0Pos", cream0Pos, engine::FieldFlags::Required);
    r.Field("cream1Pos", cream1Pos, engine::FieldFlags::Required);
    r.Field("raise", raise);
}

void Lv3_Brick::Setup() {
    // Read while the brick stands where it was authored; a second call after ShowAboveCream would
    // take the raised place as its own.
    pos_ = GetTransform()->Position();
    GetGameObject()->SetActive(false);
    if (cream) cream->GetGameObject()->SetActive(false);
}

void Lv3_Brick::SetImage(std::shared_ptr<engine::Sprite> sp) {
    if (image) image->SetSprite(std::move(sp));
}

void Lv3_Brick::ShowNormal() {
    GetGameObject()->SetActive(true);
    GetTransform()->SetPosition(pos_);
}

void Lv3_Brick::ShowAboveCream() {
    GetGameObject()->SetActive(true);
    // pos_ is a world position and raise is in canvas units, hence the scale: 60 at a scale of 0.5
    // lifts the brick by 30.
    GetTransform()->SetPosition(pos_ + glm::vec3(0, raise * GameplayManager::CanvasScale(), 0));
}

void Lv3_Brick::BePushDown() { TweenManager::TweenMoveTime(GetTransform(), pos_, kPushTime, false); }

void Lv3_Brick::BePushCreamDown() {
    if (cream && cream1Pos) TweenManager::TweenMoveTime(cream->GetTransform(), cream1Pos->Position(), kPushTime, false);
}

void Lv3_Brick::ShowCream0() {
    if (!cream || !cream0Pos) return;
    cream->GetGameObject()->SetActive(true);
    cream->GetTransform()->SetPosition(cream0Pos->Position());
}

void Lv3_Brick::ShowCream1() {
    if (!cream || !cream1Pos) return;
    cream->GetGameObject()->SetActive(true);
    cream->GetTransform()->SetPosition(cream1Pos->Position());
}

// Sets no position, so the brick fades in wherever it was last put.
void Lv3_Brick::FadeInRandomBrick() {
    GetGameObject()->SetActive(true);
    if (image) TweenManager::TweenChangeAlphaImage(image.Get(), 0, 1, kFadeTime);
}

void Lv3_Brick::FadeInCream() {
    if (!cream) return;
    cream->GetGameObject()->SetActive(true);
    TweenManager::TweenChangeAlphaImage(cream.Get(), 0, 1, kFadeTime);
}

void Lv3_Brick::SetCreamSprite(std::shared_ptr<engine::Sprite> sp) {
    if (cream) cream->SetSprite(std::move(sp));
}

}  // namespace Level3
