#pragma once

// The play scene with the real egg-house level, and short ways to its parts.
#include <algorithm>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/ui/Canvas.h"
#include "src/autoplay/AutoplayFinger.h"
#include "src/autoplay/AutoplayStroke.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/PaintSession.h"
#include "src/gameplay/tools/ToolTypes.h"
#include "src/levels/level4/Level4Types.h"
#include "src/levels/level4/Lv4_EggHouse.h"
#include "src/levels/level4/Lv4_Gameplay.h"
#include "src/levels/level4/Lv4_LevelManager.h"
#include "src/levels/level4/Lv4_Session0.h"
#include "src/levels/level4/Lv4_Session1.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace level4test {

class Level4SceneTest : public gameplaytest::PlaySceneTest {
protected:
    void SetUp() override {
        RegisterToolTypes();
        RegisterLevel4Types();
        PlaySceneTest::SetUp();
        level = engine::Resources::Load<engine::Template>("Prefabs/Level/4");
        ASSERT_NE(level, nullptr);
    }

    Level4::Lv4_LevelManager* Lv4Manager() {
        return dynamic_cast<Level4::Lv4_LevelManager*>(Manager()->currentLevelManager.Get());
    }
    Level4::Lv4_Gameplay* Lv4() { return Lv4Manager()->lv4.Get(); }
    Level4::Lv4_EggHouse* House() { return Lv4()->eggHouse.Get(); }
    static UserData::Level4& Record() { return LocalDataManager::Instance()->userData.level4; }
    static bool Shows(const engine::Component* component) {
        return component && component->GetGameObject()->ActiveInHierarchy();
    }

    // Waits until the list has popped in and its options can be dragged.
    void WaitForList(const engine::Ref<engine::GameObject>& list) {
        ASSERT_TRUE(RunUntil([&] { return list && list->ActiveInHierarchy(); })) << "the list opens";
        Seconds(1);
    }
    // Opens the play scene with the sessions before this one taken off the list: the level begins with
    // it, on the bare egg.
    void OpenAt(int session) {
        OpenPlayScene();
        auto& sessions = Lv4Manager()->listSession;
        const auto& order = Level4::Lv4_Gameplay::kPlayOrder;
        auto at = std::find(std::begin(order), std::end(order), session);
        ASSERT_NE(at, std::end(order)) << "session " << session << " is played";
        sessions.erase(sessions.begin(), sessions.begin() + (at - std::begin(order)));
        // The egg is built by the time the session starts.
        sessions.insert(sessions.begin(), [this] {
            House()->ShowBody();
            Lv4Manager()->InvokeSession();
        });
    }
    // Drags each shell piece into its place as it arrives, then waits for the next session.
    void PlayShell() {
        Level4::Lv4_Session0* shell = Lv4()->session0.Get();
        for (int k = 0; k < 4; ++k) {
            ASSERT_TRUE(RunUntil([&] {
                const auto& drag = shell->Pieces().Drag();
                return shell->CurrentStep() == k && drag && !drag->isLock;
            })) << "piece " << k;
            engine::GameObject* piece = shell->pieceImage[1]->GetGameObject();
            Drag(ScreenOf(piece), ScreenOf(shell->pieceInEggTrans->GetChild(k)->Position()));
        }
        ASSERT_TRUE(RunUntil([&] { return Shows(Lv4()->session1.Get()); })) << "the cement session starts";
    }
    // Pours paint option k into the bucket once the list is up, then waits until the gun can be taken.
    void PourPaint(int k) {
        PaintSession* paint = Lv4()->session2.Get();
        WaitForList(paint->listPaintColor);
        DropAt(paint->listPaintOp, k, paint->m_waterImage->GetTransform()->Position());
        ASSERT_TRUE(RunUntil([&] { return paint->GunReady(); })) << "the gun is ready";
    }
    // Takes the gun and sweeps its spray over the egg; true when it let go.
    bool SprayAll() {
        PaintSession* paint = Lv4()->session2.Get();
        return SweepTool(paint->w_paintGunTrans->GetGameObject(), paint->w_sprayPoint.Get(),
                         paint->w_scratchManager->GetGameObject());
    }
    // Takes the tool where it rests and sweeps its working point over area in rows a brush of 100
    // canvas units apart; true when it let go.
    bool SweepTool(engine::GameObject* tool, const engine::Transform* point, engine::GameObject* area) {
        glm::vec2 grab = ScreenOf(tool);
        glm::vec2 offset = grab - ScreenOf(point->Position());
        engine::Rect rect = area->GetComponentInParent<engine::Canvas>()->ScreenRect(area->GetRectTransform());
        rect.x += offset.x;
        rect.y += offset.y;
        int rows = 1 + int(area->GetRectTransform()->GetRect().height / 100);
        return Play(AutoplayStroke::Sweep(rect, rows).StartingAt(grab), 3);
    }
    // The finger down the stroke over seconds; true when it let go.
    bool Play(AutoplayStroke stroke, float seconds) {
        AutoplayFinger finger(runtime.Events());
        finger.Trace(std::move(stroke), seconds);
        for (int i = 0; i < 1000 && finger.Busy(); ++i) {
            finger.Tick(1.f / 60);
            Frames(1);
        }
        return !finger.Busy();
    }
    // Drags option k of a list and lets go at a world point.
    void DropAt(const std::vector<engine::Ref<engine::EventTrigger>>& options, int k, glm::vec3 world) {
        Drag(ScreenOf(options[size_t(k)]->GetGameObject()), ScreenOf(world));
        Frames(2);
    }
};

}  // namespace level4test
