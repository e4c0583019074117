/*
 * Gives level scripts their shared steps: letting the child go on, reaching the save record,
 * opening and closing option lists, and wiring a drag to a list. The Next button is reached
 * through the callbacks on levelControl, and checkNext decides whether a session shows it or makes
 * it blink. DragOptions clears checkNext at once, but its drag becomes usable only when OpenList
 * reports the end of the last pop. What may vanish during a pop is held by weak handles and looked
 * up again when it has ended.
 */
#include "src/gameplay/GameplayBase.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Image.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/TweenManager.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/ChildActivation.h"
#include "src/gameplay/GameplayManager.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/ui/TutorialManager.h"

namespace {

// Option lists are authored with exactly this many options.
constexpr int kListOptions = 3;

}  // namespace

void GameplayBase::Reflect(engine::Reflector& r) { r.Field("levelControl", levelControl); }

void GameplayBase::DeactiveAll() { DeactivateChildren(GetTransform()); }

void GameplayBase::CheckAndSetNext() {
    LevelGameplayBase* level = levelControl.Get();
    // After checkNext has been cleared, three calls in a row give OnNextable(true), OnFocusNext,
    // OnFocusNext. A session that starts with checkNext still true would only blink a button that
    // is hidden.
    if (checkNext) {
        if (level && level->OnFocusNext) level->OnFocusNext();
        return;
    }
    checkNext = true;
    if (level && level->OnNextable) level->OnNextable(true);
}

StyleChoiceSession::Settings GameplayBase::Choice(const engine::Ref<engine::GameObject>& list,
                                                  const std::vector<engine::Ref<engine::EventTrigger>>& options,
                                                  const Pictures* pictures) {
    StyleChoiceSession::Settings choice;
    choice.list = list;
    choice.options = options;
    if (pictures) choice.pictures = *pictures;
    return choice;
}

// The pointer leads into the manager's own userData, so it must not be kept beyond the manager. A
// change made through it is in memory until the data is saved, for which Save is the shortcut.
UserData* GameplayBase::SaveRecord(const char* who) {
    LocalDataManager* data = LocalDataManager::Instance();
    if (!data) engine::Log::Warning("{}: no save record; the choice is not kept", who);
    return data ? &data->userData : nullptr;
}

void GameplayBase::Save() {
    if (LocalDataManager* data = LocalDataManager::Instance()) data->SaveLocalData();
}

void GameplayBase::EndByItself() {
    if (GameplayManager* manager = GameplayManager::Instance()) manager->OnClickNext = nullptr;
    if (levelControl && levelControl->OnNextable) levelControl->OnNextable(false);
}

void GameplayBase::InvokeNextSession() {
    if (levelControl) levelControl->InvokeSession();
}

void GameplayBase::OpenList(engine::Transform* parent, std::function<void()> onDone) {
    if (!parent) return;
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlayPopUp();
    parent->GetGameObject()->SetActive(true);
    // All pops start together and only the last child carries onDone. With three options last is
    // 2: children 0 and 1 pop without a callback, child 2 with it. With no children last is -1 and
    // onDone runs before this method returns.
    int last = parent->ChildCount() - 1;
    if (last < 0) {
        engine::Log::Warning("Option list '{}' has no options", parent->GetGameObject()->Path());
        if (onDone) onDone();
        return;
    }
    for (int i = 0; i < last; ++i) TweenManager::ScaleOpen(parent->GetChild(i));
    TweenManager::ScaleOpen(parent->GetChild(last), std::move(onDone));
}

void GameplayBase::CloseList(engine::Transform* parent, std::function<void()> onDone) {
    if (!parent) return;
    engine::Ref<engine::GameObject> list = parent->GetGameObject();
    // If the list is gone by the time this runs, only the deactivation is skipped; onDone still
    // runs.
    auto closed = [list, onDone = std::move(onDone)] {
        if (list) list->SetActive(false);
        if (onDone) onDone();
    };
    int last = parent->ChildCount() - 1;
    if (last < 0) return closed();
    for (int i = 0; i < last; ++i) TweenManager::ScaleOff(parent->GetChild(i));
    TweenManager::ScaleOff(parent->GetChild(last), std::move(closed));
}

std::shared_ptr<DragTo> GameplayBase::DragOptions(engine::RectTransform* frame, std::vector<glm::vec2> destinations,
                                                  engine::GameObject* listOpObj,
                                                  std::vector<engine::EventTrigger*> listOp,
                                                  std::vector<std::shared_ptr<engine::Sprite>> opSprites,
                                                  std::function<void(int)> onBeginDrag,
                                                  std::function<void(int, bool, int)> onEndDrag,
                                                  bool lockDragAfterSuccess, float dragScale,
                                                  std::shared_ptr<DragTo> dragTo) {
    // A new list is a new task, so the next CheckAndSetNext shows the button instead of blinking
    // it.
    checkNext = false;
    if (int(listOp.size()) != kListOptions)
        engine::Log::Warning("An option list has {} options instead of {}", listOp.size(), kListOptions);
    // Stops at the shorter of the two lists: two sprites for three options leave the last option
    // with its authored picture.
    for (size_t i = 0; i < opSprites.size() && i < listOp.size(); ++i) {
        engine::Image* image = listOp[i] ? listOp[i]->GetComponent<engine::Image>() : nullptr;
        if (image) image->SetSprite(opSprites[i]);
    }
    // Made before the list is checked, so the caller gets a DragTo in every case; without a list
    // it comes back unwired.
    if (!dragTo) dragTo = std::make_shared<DragTo>();
    if (!listOpObj) {
        engine::Log::Warning("DragOptions has no option list");
        return dragTo;
    }
    engine::Ref<engine::GameObject> list = listOpObj;
    // Weak handles: the list may be gone by the time it has popped in.
    std::vector<engine::Ref<engine::EventTrigger>> options(listOp.begin(), listOp.end());
    // Holds dragTo by shared pointer, so it lives through the pop even if the caller drops it. The
    // caller normally has the DragTo back before this has run and must not count on Init being
    // done.
    auto wire = [dragTo, list,
                 frame = engine::Ref<engine::RectTransform>(frame), destinations = std::move(destinations),
                 options = std::move(options), onBeginDrag = std::move(onBeginDrag), onEndDrag = std::move(onEndDrag),
                 lockDragAfterSuccess, dragScale] {
        DragTo* drag = dragTo.get();
        std::vector<engine::EventTrigger*> listOp;
        // An option that has gone stays in the list as null, so the indexes given to the callbacks
        // still match the caller's order.
        for (const auto& option : options) listOp.push_back(option.Get());
        drag->Init(listOp, frame.Get(), destinations);
        drag->dragScale = dragScale;
        // A reused DragTo may still hold the parents of its last list; they are filled anew, one
        // per option and in the same order.
        drag->parents.clear();
        for (engine::EventTrigger* option : listOp) {
            engine::Transform* own = option ? option->GetTransform() : nullptr;
            drag->parents.emplace_back(own ? own->Parent() : nullptr);
        }
        // The callbacks belong to the controller, so they may use it without keeping it alive.
        drag->OnChangeDestination = [drag, list] { StartTutorialPointer(list.Get(), *drag); };
        drag->OnBeginDrag = [onBeginDrag](int i) {
            if (Tutorial::TutorialManager* tutorial = Tutorial::TutorialManager::Instance()) tutorial->StopPointer();
            if (onBeginDrag) onBeginDrag(i);
        };
        drag->OnPointerUp = [drag, list, onEndDrag, lockDragAfterSuccess](int i, bool success, int destination) {
            // The lock is set before onEndDrag runs, so that callback finds the final state and
            // can still change it.
            if (success && lockDragAfterSuccess) drag->isLock = true;
            if (!success && !drag->IsDone()) StartTutorialPointer(list.Get(), *drag);
            if (onEndDrag) onEndDrag(i, success, destination);
        };
        StartTutorialPointer(list.Get(), *drag);
    };
    OpenList(listOpObj->GetTransform(), std::move(wire));
    return dragTo;
}

void GameplayBase::StartTutorialPointer(engine::GameObject* listOpObj, const DragTo& dragTo) {
    Tutorial::TutorialManager* tutorial = Tutorial::TutorialManager::Instance();
    if (!tutorial || !listOpObj || !dragTo.rectTrans) return;
    // Both positions are read at this moment; when the destination changes, OnChangeDestination
    // comes back here for fresh ones.
    tutorial->StartPointer(listOpObj->GetTransform()->Position(), dragTo.rectTrans->Position(), delayTimeTutorial);
}
