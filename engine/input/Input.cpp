/*
 * Holds pointer and key state for polling. BeginFrame wipes the per-frame fields, then Move, Press
 * and Release fill them sample by sample, while the position and held flags carry over.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"

namespace engine {

float Input::GetAxis(std::string_view name) {
    if (name == "Mouse X") return frameDelta_.x / kPixelsPerAxisUnit;
    // Screen y grows downwards; the axis grows upwards.
    if (name == "Mouse Y") return -frameDelta_.y / kPixelsPerAxisUnit;
    Log::Error("Input axis '{}' is not set up; it reads 0", name);
    return 0;
}

void Input::Reset() {
    position_ = frameDelta_ = glm::vec2(0);
    down_ = touchDown_ = pressedThisFrame_ = releasedThisFrame_ = false;
    keysThisFrame_ = 0;
    presses_.clear();
}

void Input::BeginFrame() {
    frameDelta_ = glm::vec2(0);
    pressedThisFrame_ = releasedThisFrame_ = false;
    keysThisFrame_ = 0;
    presses_.clear();
}

void Input::Move(glm::vec2 position, glm::vec2 delta) {
    position_ = position;
    frameDelta_ += delta;
}

void Input::Press(bool touch) {
    down_ = true;
    touchDown_ = touch;
    pressedThisFrame_ = true;
    // Records position_, so Move has to come before Press.
    presses_.push_back(position_);
}

void Input::Release() {
    down_ = touchDown_ = false;
    // A press and release within one frame leave both frame flags set, so a quick tap is not lost.
    releasedThisFrame_ = true;
}

}  // namespace engine
