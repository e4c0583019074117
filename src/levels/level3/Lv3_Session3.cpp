/*
 * Plays the snow step as a chain of callbacks. Setup slides the bank in and starts the first Run;
 * when the car reports completion, Throw shows the snow layers, ShowLayer takes them away one by
 * one, and Thrown sends the car back. From there the chain goes round to Run again or ends in
 * OnComplete. The turn counter decides which, and it goes up only once the car is back.
 */
#include "src/levels/level3/Lv3_Session3.h"

#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/ChildActivation.h"
#include "src/levels/level3/Level3Support.h"
#include "src/levels/level3/Lv3_Gameplay.h"
#include "src/levels/level3/Lv3_IceHouse.h"
#include "src/levels/level3/Lv3_SnowCar.h"

namespace Level3 {

namespace {

// World units per second of the snow bank.
constexpr float kWallVelocity = 20;

}  // namespace

void Lv3_Session3::Reflect(engine::Reflector& r) {
    using engine::FieldFlags;
    r.Field("session3", session3, FieldFlags::Required);
    r.Field("wall", wall, FieldFlags::Required);
    r.Field("wallPos", wallPos, FieldFlags::Required);
    r.Field("animationTrans", animationTrans, FieldFlags::Required);
    r.Field("car", car, FieldFlags::Required);
    r.Field("carPos", carPos, FieldFlags::Required);
    r.Field("gameplay", gameplay, FieldFlags::Required);
}

void Lv3_Session3::Validate(engine::AssetFaults& faults) const {
    CheckChildCount(faults, "wallPos", 2, "wall place", wallPos.Get());
    CheckChildCount(faults, "carPos", 2, "car place", carPos.Get());
    // Children 0 to 3 are the layers and child 4, at kHeap, is the heap, so five are expected.
    CheckChildCount(faults, "animationTrans", kLayers + 1, "throw layer and heap", animationTrans.Get());
}

void Lv3_Session3::Setup() {
    if (!Playable(*this, OnComplete)) return;
    SetActive(session3.Get(), true);
    SetActive(car.Get(), false);
    DeactivateChildren(animationTrans.Get());
    turn = 0;
    car->OnComplete = [this] { Throw(); };
    TweenManager::TweenMoveVelocity(wall.Get(), wallPos->GetChild(0)->Position(), wallPos->GetChild(1)->Position(),
                                    kWallVelocity, false)
        .OnComplete([this] {
            SetActive(car.Get(), true);
            car->GetTransform()->SetPosition(carPos->GetChild(0)->Position());
            Run();
        });
}

// Input stays off while the car drives and comes on at place 1, so that the child works the blade
// at the bank.
void Lv3_Session3::Run() {
    car->Reset();
    car->SetInteractable(false);
    car->MoveTo(carPos->GetChild(1)->Position(), false, [this] { car->SetInteractable(true); });
}

void Lv3_Session3::Throw() {
    car->SetInteractable(false);
    for (int i = 0; i < kLayers; ++i) SetChildActive(animationTrans.Get(), i, true);
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlaySuccessSound();
    ShowLayer(0);
}

// Each step hides the layer before, so the snow seems to fly along them.
void Lv3_Session3::ShowLayer(int layer) {
    // The layers go at about 0.04, 0.08, 0.12 and 0.16 seconds after the throw, and the last one
    // leads on to Thrown.
    StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(kLayerTime, [this, layer] {
        SetChildActive(animationTrans.Get(), layer, false);
        if (layer + 1 < kLayers) return ShowLayer(layer + 1);
        Thrown();
    }));
}

void Lv3_Session3::Thrown() {
    // Here turn still counts the finished runs: 0 gives 1 >= 2, false, and 1 gives 2 >= 2, true.
    // The result is captured because the callback below raises turn before it chooses.
    bool last = turn + 1 >= kRuns;
    // The heap stays in view through the second run and goes after the last throw.
    SetChildActive(animationTrans.Get(), kHeap, !last);
    engine::Transform* heap = animationTrans->GetChild(kHeap);
    ParticleSystemCallMaster::PlayParticle(heap, "Big star up");
    if (last) {
        if (Lv3_IceHouse* house = gameplay->iceHouse.Get()) house->ShowSnow(false);
    }
    car->MoveTo(carPos->GetChild(0)->Position(), true, [this, last] {
        ++turn;
        if (!last) return Run();
        SetActive(session3.Get(), false);
        if (OnComplete) OnComplete();
    });
}

}  // namespace Level3
