#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/GameplayBase.h"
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
    // A style session: frame shows the dragged style's outline until the first success.
    void StyleSession(engine::RectTransform* frame, engine::GameObject* list,
                      const std::vector<engine::Ref<engine::EventTrigger>>& options,
                      const std::vector<std::shared_ptr<engine::Sprite>>& opSprites,
                      const std::vector<std::shared_ptr<engine::Sprite>>& outlines, bool& styleSet, float dragScale,
                      std::function<void(int)> onStyle);
    // A garden session: the other options hide while one is dragged.
    void GardenSession(engine::GameObject* list, const std::vector<engine::Ref<engine::EventTrigger>>& options,
                       const std::vector<std::shared_ptr<engine::Sprite>>& opSprites,
                       std::function<void(int, int)> onPlace);
    // Hides (or shows again) the other options and the dragged option's own background.
    void ShowOtherOptions(int dragged, bool show);
    void CloseListThenNext(engine::GameObject* list);
    void InvokeNextSession();

    bool doorSet_ = false;
    bool windowSet_ = false;
    // The options of the garden session in progress.
    std::vector<engine::Ref<engine::EventTrigger>> gardenOptions_;
    // The list in use, kept so its listeners stay wired for the session.
    std::shared_ptr<DragTo> dragTo_;
};

}  // namespace Level0
