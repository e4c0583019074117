#include "src/common/TouchScreenEffect.h"

#include "engine/input/Input.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/core/DDOL.h"
#include "src/core/LoadSource.h"

using Zav::Common::DDOL;
using Zav::Common::DelayCallMaster;

std::shared_ptr<TouchScreenEffect> TouchScreenEffect::instance;

void TouchScreenEffect::Reflect(engine::Reflector& r) { r.Field("prefab", prefab, engine::FieldFlags::Required); }

TouchScreenEffect* TouchScreenEffect::Instance() {
    if (!instance) instance = LoadSource::LoadObject<TouchScreenEffect>("Touch screen effect");
    return instance.get();
}

void TouchScreenEffect::SetupTouchScreen() {
    if (trans) return;
    DDOL* root = DDOL::Instance();
    if (!root) return;
    // The world is drawn before every canvas of order 0 and above, so sparkles in the world would
    // vanish under the game's UI. The holder is therefore a canvas of its own, drawn last. It binds
    // no camera, so it follows each scene's main camera; its canvas units match the game's canvases.
    engine::GameObject* holder =
        root->GetGameObject()->GetWorld()->CreateGameObject("Touch screen effect", root->GetTransform(), true);
    holder->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    holder->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(1);
    trans = holder->GetTransform();
    effectPool = std::make_shared<ObjectPool>(prefab, trans.Get());
    // Replaced rather than added, so a second set-up on the same root never doubles the sparkles.
    root->OnUpdateE.RemoveListener(this, &TouchScreenEffect::Step);
    root->OnUpdateE.AddListener(this, &TouchScreenEffect::Step);
}

void TouchScreenEffect::Step() {
    const std::vector<glm::vec2>& presses = engine::Input::PressesThisFrame();
    engine::Camera* camera = presses.empty() ? nullptr : engine::Camera::Main();
    if (!camera) return;
    for (glm::vec2 screen : presses) {
        glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(screen, 0));
        RunEffect(world.x, world.y);
    }
}

void TouchScreenEffect::RunEffect(float x, float y) {
    DDOL* root = DDOL::Instance();
    engine::GameObject* obj = root && trans ? effectPool->GetObjInPool() : nullptr;
    if (!obj) return;
    obj->SetActive(true);
    // On the holder's plane, so only x and y move.
    obj->GetTransform()->SetPosition(glm::vec3(x, y, trans->Position().z));
    ParticleSystemCallMaster::PlaySystems(*obj);
    root->StartRoutine(DelayCallMaster::WaitAndDoIE(
        kEffectSeconds, [pool = effectPool, copy = engine::Ref<engine::GameObject>(obj)] {
            engine::GameObject* live = copy.Get();
            if (!live) return;
            live->SetActive(false);
            pool->TakeObjBackInPool(live);
        }));
}
