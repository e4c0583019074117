#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "src/core/save/UserData.h"
#include "src/gameplay/GameplayBase.h"
#include "src/gameplay/StyleChoiceSession.h"
#include "src/levels/level0/Lv0_SourcesSO.h"

namespace Level0 {

class Lv0_House;
class Lv0_MinigameDialog;

// The sessions of the house with a garden: door, screws, window, nails, flowers, mushrooms, lights,
// and the save at the end. Each choice goes into the save record the moment it is dropped.
class Lv0_Gameplay : public GameplayBase {
public:
    static constexpr const char* kTypeName = "Lv0_Gameplay";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Awake() override;

    // Door style.
    void Session1();
    // Screwing the door on.
    void Session2();
    // Window style.
    void Session3();
    // Nailing the window in.
    void Session4();
    // Mushrooms (played after the flowers).
    void Session5();
    // Flowers.
    void Session6();
    // Lights.
    void Session7();
    // The level is played: saved.
    void Session8();

    engine::Ref<engine::RectTransform> doorFrame;
    engine::Ref<engine::RectTransform> window0Frame;
    engine::Ref<engine::RectTransform> decorFrame;
    engine::Ref<engine::RectTransform> treeFrame;
    // Dashed outline of the garden slots, shown while a flower or mushroom is dragged.
    engine::Ref<engine::GameObject> treeDashedLine;
    engine::Ref<engine::GameObject> styleDoorList;
    std::vector<engine::Ref<engine::EventTrigger>> styleDoorObjs;
    engine::Ref<engine::GameObject> styleWindowList;
    std::vector<engine::Ref<engine::EventTrigger>> styleWindowObjs;
    engine::Ref<engine::GameObject> flowerList;
    std::vector<engine::Ref<engine::EventTrigger>> flowerObjs;
    engine::Ref<engine::GameObject> mushroomList;
    std::vector<engine::Ref<engine::EventTrigger>> mushroomObjs;
    engine::Ref<engine::GameObject> decorList;
    std::vector<engine::Ref<engine::EventTrigger>> decorObjs;
    engine::Ref<Lv0_MinigameDialog> dialogMiniGames;
    std::shared_ptr<Lv0_SourcesSO> sources;
    // Set by the level manager.
    engine::Ref<Lv0_House> house;

private:
    // The settings every choice of this level shares: the list, its options and their pictures; each
    // placed choice lets the child go on.
    StyleChoiceSession::Settings Choice(const engine::Ref<engine::GameObject>& list,
                                        const std::vector<engine::Ref<engine::EventTrigger>>& options,
                                        const std::vector<std::shared_ptr<engine::Sprite>>& pictures);
    // A style for one place on the house; Next closes its list, then the next session starts.
    StyleChoiceSession::Settings Style(const engine::Ref<engine::RectTransform>& frame,
                                       const engine::Ref<engine::GameObject>& list,
                                       const std::vector<engine::Ref<engine::EventTrigger>>& options,
                                       const std::vector<std::shared_ptr<engine::Sprite>>& pictures,
                                       const std::vector<std::shared_ptr<engine::Sprite>>& outlines);
    // Flowers or mushrooms for the garden slots: the slots' dashes show and the other options hide
    // while one is dragged. The record's list of that kind starts empty; each drop is added to it
    // and shown in the house.
    void Garden(const engine::Ref<engine::GameObject>& list,
                const std::vector<engine::Ref<engine::EventTrigger>>& options,
                const std::vector<std::shared_ptr<engine::Sprite>>& pictures,
                std::vector<UserData::ObjectPos> UserData::Level0::*kept, void (UserData::Level0::*add)(int, int),
                void (Lv0_House::*show)(int, int, bool));
    void InvokeNextSession();

    // The choice session in progress; each session replaces the last one's.
    StyleChoiceSession choice_;
};

}  // namespace Level0
