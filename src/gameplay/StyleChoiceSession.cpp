/*
 * Runs a drag-and-drop choice from Start to Close. Start stores the settings, resets the progress
 * and has the script open the list, whose controller stays in drag_ and reports back through
 * Picked and Dropped. A pick shows the guide and may hide the other options; a successful drop
 * undoes that, moves to the next area if there is one and then tells the owner. The target, the
 * guide and the drop places are all worked out from frame_, so advancing it redirects the session.
 */
#include "src/gameplay/StyleChoiceSession.h"

#include <utility>

#include "engine/ui/Image.h"
#include "src/gameplay/ChildActivation.h"
#include "src/gameplay/GameplayBase.h"
#include "src/gameplay/GameplayManager.h"

namespace {

}  // namespace

void StyleChoiceSession::Start(GameplayBase& script, Settings settings) {
    settings_ = std::move(settings);
    placed_ = false;
    frame_ = 0;
    placedHere_ = false;
    // Callbacks keep this number and compare it with run_, so those wired by an earlier Start fall
    // silent as soon as a new one begins.
    int run = ++run_;
    SetActive(settings_.root.Get(), true);
    // Outlines wait for a drag.
    if (settings_.showGuide && settings_.guide) {
        settings_.guide->SetActive(false);
    } else if (settings_.showGuide) {
        // Without a separate guide each area is its own outline, so all are hidden here and
        // Guide() later shows just the one in turn.
        for (const auto& frame : settings_.frames) SetActive(frame ? frame->GetGameObject() : nullptr, false);
    }
    std::vector<engine::EventTrigger*> options;
    for (const auto& option : settings_.options) options.push_back(option.Get());
    auto picked = [this, run](int option) {
        if (run == run_) Picked(option);
    };
    auto dropped = [this, run](int option, bool success, int destination) {
        if (run == run_) Dropped(option, success, destination);
    };
    drag_ = script.DragOptions(Target(), Destinations(), settings_.list.Get(), options,
                               settings_.pictures, picked, dropped, false, settings_.dragScale);
    if (!settings_.closeOnNext) return;
    if (GameplayManager* manager = GameplayManager::Instance())
        manager->OnClickNext = [this, how = *settings_.closeOnNext] { Close(how, settings_.onClosed); };
}

void StyleChoiceSession::Close(Closing how, std::function<void()> onClosed) {
    // The closing callback holds its own copy of the root, so it doesn't depend on settings_,
    // which a new Start may replace while the list is still shrinking.
    engine::Ref<engine::GameObject> root = settings_.root;
    auto closed = [root, onClosed = std::move(onClosed)] {
        SetActive(root.Get(), false);
        if (onClosed) onClosed();
    };
    engine::GameObject* list = settings_.list.Get();
    if (how == Closing::Animated && list) return GameplayBase::CloseList(list->GetTransform(), std::move(closed));
    SetActive(list, false);
    closed();
}

void StyleChoiceSession::Picked(int option) {
    // placedHere_ is cleared for each new area, so a style guide returns there even though placed_
    // stays true.
    if (settings_.showGuide && !(settings_.guideUntilPlaced && placedHere_)) ShowGuide(option, true);
    if (settings_.hideOtherOptions) ShowOtherOptions(option, false);
    if (settings_.onBeginDrag) settings_.onBeginDrag(option);
}

void StyleChoiceSession::Dropped(int option, bool success, int destination) {
    if (settings_.showGuide) ShowGuide(option, false);
    if (settings_.hideOtherOptions) ShowOtherOptions(option, true);
    if (!success) return;
    // Built before placed_ and frame_ change, so the drop names the area it filled and only the
    // first one is marked first.
    Drop drop{option, destination, frame_, !placed_, drag_->LastRelease()};
    placed_ = true;
    placedHere_ = true;
    bool several = settings_.frames.size() > 1;
    // With three areas, drops at frame_ 0 and 1 advance; at 2, 2 + 1 >= 3, so the list locks and
    // onFilled runs.
    bool last = frame_ + 1 >= int(settings_.frames.size());
    // The next area is the target before the session hears of the drop, so that a session pausing
    // between areas can lock the list and stop the hint there.
    if (several && !last) NextFrame();
    if (settings_.onPlaced) settings_.onPlaced(drop);
    if (settings_.onCompletable) settings_.onCompletable();
    if (!several || !last) return;
    drag_->isLock = true;
    if (settings_.onFilled) settings_.onFilled();
}

void StyleChoiceSession::NextFrame() {
    ++frame_;
    placedHere_ = false;
    drag_->ChangeRect(Target(), Destinations());
}

void StyleChoiceSession::Resume() {
    engine::GameObject* list = settings_.list.Get();
    if (!list || !drag_) return;
    GameplayBase::OpenList(list->GetTransform(), [this, run = run_] {
        if (run != run_) return;
        drag_->isLock = false;
        drag_->ChangeRect(Target(), Destinations());
    });
}

void StyleChoiceSession::ShowGuide(int option, bool show) {
    engine::GameObject* guide = Guide();
    if (!guide) return;
    guide->SetActive(show);
    // An option without an outline leaves the guide's current picture in place.
    if (!show || option < 0 || option >= int(settings_.outlines.size())) return;
    if (auto* image = guide->GetComponent<engine::Image>()) image->SetSprite(settings_.outlines[size_t(option)]);
}

engine::GameObject* StyleChoiceSession::Guide() const {
    if (!settings_.showGuide) return nullptr;
    if (settings_.guide) return settings_.guide.Get();
    engine::RectTransform* target = Target();
    return target ? target->GetGameObject() : nullptr;
}

engine::RectTransform* StyleChoiceSession::Target() const {
    return frame_ < int(settings_.frames.size()) ? settings_.frames[size_t(frame_)].Get() : nullptr;
}

std::vector<glm::vec2> StyleChoiceSession::Destinations() const {
    if (!settings_.destinations.empty()) return settings_.destinations;
    engine::RectTransform* target = Target();
    if (!target) return {};
    return {target->AnchoredPosition()};
}

void StyleChoiceSession::ShowOtherOptions(int dragged, bool show) {
    for (int i = 0; i < int(settings_.options.size()); ++i) {
        engine::EventTrigger* option = settings_.options[size_t(i)].Get();
        engine::Transform* slot = option ? option->GetTransform()->Parent() : nullptr;
        if (!slot) continue;
        if (i != dragged) {
            // The dragged option is a child of its slot, so that slot must stay active and loses
            // only its background image.
            slot->GetGameObject()->SetActive(show);
        } else if (auto* background = slot->GetComponent<engine::Image>()) {
            background->SetEnabled(show);
        }
    }
}
