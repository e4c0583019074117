#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// The keys the game answers: Escape (Android's back key arrives as the same key) and F11.
enum class Key { Escape, F11 };

// The pointer as game code polls it. Mouse and the first touch are one pointer; button 0 is that
// pointer, other buttons are never down. Positions are screen pixels, y down from the top-left.
// The event system updates it once per frame from the pointer samples it dispatches.
class Input {
public:
    static glm::vec2 MousePosition() { return position_; }
    // Whether the pointer is down now.
    static bool GetMouseButton(int button) { return button == 0 && down_; }
    // Whether it went down (or up) during this frame.
    static bool GetMouseButtonDown(int button) { return button == 0 && pressedThisFrame_; }
    static bool GetMouseButtonUp(int button) { return button == 0 && releasedThisFrame_; }
    // 1 while a touch holds the pointer, else 0.
    static int TouchCount() { return touchDown_ ? 1 : 0; }
    // Screen positions at which the pointer went down during this frame, first to last. Quick taps
    // can put more than one press into one frame; each is listed.
    static const std::vector<glm::vec2>& PressesThisFrame() { return presses_; }
    // "Mouse X" and "Mouse Y": the pointer's movement this frame in pixels / 10, y positive upwards.
    // Other names log an error and read 0.
    static float GetAxis(std::string_view name);

    // Whether the key went down during this frame (held keys do not repeat).
    static bool GetKeyDown(Key key) { return (keysThisFrame_ & KeyBit(key)) != 0; }

    // Pixels of movement per unit of the mouse axes.
    static constexpr float kPixelsPerAxisUnit = 10;

private:
    friend class EventSystem;

    static void Reset();
    static void BeginFrame();
    static void Move(glm::vec2 position, glm::vec2 delta);
    static void Press(bool touch);
    static void Release();
    static void PressKey(Key key) { keysThisFrame_ |= KeyBit(key); }
    static unsigned KeyBit(Key key) { return 1u << static_cast<unsigned>(key); }

    static inline glm::vec2 position_{0};
    static inline glm::vec2 frameDelta_{0};
    static inline bool down_ = false;
    static inline bool touchDown_ = false;
    static inline bool pressedThisFrame_ = false;
    static inline bool releasedThisFrame_ = false;
    static inline unsigned keysThisFrame_ = 0;
    static inline std::vector<glm::vec2> presses_;  // cleared each frame; keeps its storage
};

}  // namespace engine
