/*
 * Point tests go to a rectangle captured at construction or by ChangeRect. StartCheck records
 * whether the target is inside and starts Watch, which compares that state with a new test each
 * frame and reports only the changes.
 */
#include "src/gameplay/RectDetect.h"

#include "engine/scene/RectTransform.h"
#include "src/gameplay/GameplayManager.h"

RectDetect::RectDetect() : rect(nullptr, GameplayManager::CanvasScale()) {}

RectDetect::RectDetect(const engine::RectTransform* rectTrans) : rect(rectTrans, GameplayManager::CanvasScale()) {}

RectDetect::RectDetect(const engine::RectTransform* rectTrans, engine::Transform* targetTrans,
                       engine::Behaviour* mono)
    : rect(rectTrans, GameplayManager::CanvasScale()), trans(targetTrans), mono(mono) {}

RectDetect::~RectDetect() { EndCheck(); }

void RectDetect::ChangeRect(const engine::RectTransform* rectTrans) {
    if (!rectTrans) return;
    // The scale is read again: the rectangle follows the controller of the scene it is taken in.
    rect = Zav::ActionLib::RectDetection(rectTrans, GameplayManager::CanvasScale());
}

bool RectDetect::CheckIn() const { return rect.CheckIn(trans.Get()); }

bool RectDetect::CheckIn(glm::vec3 pos) const { return rect.CheckIn(pos); }

glm::vec3 RectDetect::NearPos(glm::vec3 pos) const { return rect.NearPos(pos); }

void RectDetect::StartCheck() {
    // This first state is the baseline for Watch: a target that starts inside is reported here
    // once, then not again until it has left and come back.
    isIn = CheckIn();
    if (isIn && OnStartInRect) OnStartInRect();
    if (mono) corou = mono->StartRoutine(Watch());
}

void RectDetect::EndCheck() {
    if (corou && mono) mono->StopRoutine(corou);
    corou = {};
}

engine::Routine RectDetect::Watch() {
    while (true) {
        // Waiting comes first, since StartCheck has already tested the current frame.
        co_await engine::NextFrame{};
        bool in = CheckIn();
        if (in == isIn) continue;
        isIn = in;
        std::function<void()>& report = in ? OnStartInRect : OnEndInRect;
        if (report) report();
    }
}
