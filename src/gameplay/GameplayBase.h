#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "src/core/save/UserData.h"
#include "src/gameplay/DragTo.h"
#include "src/gameplay/StyleChoiceSession.h"

class LevelGameplayBase;

// A level's gameplay script: one method per session, plus the shared steps for the Next button and
// the three-option lists.
class GameplayBase : public engine::Behaviour {
public:
    // The name references to any level's GameplayBase are checked against; each level class names itself.
    static constexpr const char* kTypeName = "GameplayBase";

    // Seconds of hesitation before a hint shows.
    static constexpr float delayTimeTutorial = 4;

    void Reflect(engine::Reflector& r) override;

    // Deactivates every direct child of the script's object.
    void DeactiveAll();

    // Plays the pop-up sound, activates the list and pops all its children in together; onDone runs
    // when the last child's pop ends.
    static void OpenList(engine::Transform* parent, std::function<void()> onDone = nullptr);
    // Pops the children out together (no sound); the list object is deactivated before onDone.
    static void CloseList(engine::Transform* parent, std::function<void()> onDone = nullptr);

    // Opens a list of exactly three options and wires a DragTo to it once it has popped in, with the
    // pointing hand gliding from the list to the frame after a pause. Returns the DragTo in use (dragTo,
    // or a new one) at once. onBeginDrag gets the option index; onEndDrag the index, whether it was
    // dropped inside frame and the nearest destination.
    std::shared_ptr<DragTo> DragOptions(engine::RectTransform* frame, std::vector<glm::vec2> destinations,
                                        engine::GameObject* listOpObj, std::vector<engine::EventTrigger*> listOp,
                                        std::vector<std::shared_ptr<engine::Sprite>> opSprites = {},
                                        std::function<void(int)> onBeginDrag = nullptr,
                                        std::function<void(int, bool, int)> onEndDrag = nullptr,
                                        bool lockDragAfterSuccess = true, float dragScale = 1,
                                        std::shared_ptr<DragTo> dragTo = nullptr);

    using Pictures = std::vector<std::shared_ptr<engine::Sprite>>;
    // The settings of an option list whose option i shows (*pictures)[i]; null keeps the authored looks.
    static StyleChoiceSession::Settings Choice(const engine::Ref<engine::GameObject>& list,
                                               const std::vector<engine::Ref<engine::EventTrigger>>& options,
                                               const Pictures* pictures);
    // The same with the pictures of one list of a level's sources asset (none without the asset).
    template <class Sources>
    static StyleChoiceSession::Settings Choice(const engine::Ref<engine::GameObject>& list,
                                               const std::vector<engine::Ref<engine::EventTrigger>>& options,
                                               const std::shared_ptr<Sources>& sources, Pictures Sources::*pictures) {
        return Choice(list, options, sources ? &((*sources).*pictures) : nullptr);
    }

    // The save record of every level; null, with a log line naming who asked, when there is none.
    static UserData* SaveRecord(const char* who);
    // Writes the save file now.
    static void Save();

protected:
    // For a session that ends by itself: Next goes away with its action first, so a late tap on it
    // cannot start a second session beside the one that comes now.
    void EndByItself();
    void InvokeNextSession();

    // The one call with which a session tells that the child may go on: the first shows the Next
    // button, later ones make it blink again.
    void CheckAndSetNext();

    engine::Ref<LevelGameplayBase> levelControl;
    // Whether the current session has already let the child go on.
    bool checkNext = false;

private:
    static void StartTutorialPointer(engine::GameObject* listOpObj, const DragTo& dragTo);
};
