#pragma once

#include <string>

namespace engine {
class Runtime;
}

// Where the random-input player is, named the way it counts its events: "home screen", "menu",
// "preview" (of any level), "level N" (the play scene), "ad", "parental gate", "grown-ups' panel",
// "loading" while a scene changes behind the loading panel, else the scene's own name.
namespace monkey {

std::string PlaceName(engine::Runtime& runtime);
// Whether the place is something over a scene that one press may close (an ad, the gate, a dialog).
bool IsOverlay(const std::string& place);

std::string LevelPlace(int level);

inline constexpr const char* kHomePlace = "home screen";
inline constexpr const char* kMenuPlace = "menu";
inline constexpr const char* kPreviewPlace = "preview";
inline constexpr const char* kAdPlace = "ad";
inline constexpr const char* kGatePlace = "parental gate";
inline constexpr const char* kPanelPlace = "grown-ups' panel";
inline constexpr const char* kLoadingPlace = "loading";

}  // namespace monkey
