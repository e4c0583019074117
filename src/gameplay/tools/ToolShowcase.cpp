#include "src/gameplay/tools/ToolShowcase.h"

#include <glm/vec2.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "src/core/LoadSource.h"
#include "src/gameplay/tools/ShovelControl.h"
#include "src/gameplay/tools/TrolleyCartControl.h"

namespace {

struct Placement {
    const char* prefab;
    glm::vec2 at;  // anchored position from the canvas centre, canvas units
};

// Hammer and nail share a point, as the session brings them together; so do the wrench and the bolt
// it hovers 215 canvas units above.
constexpr Placement kPlacements[] = {
    {"Prefabs/Tools/Nail", {-580, -120}}, {"Prefabs/Tools/Hammer", {-580, -120}},
    {"Prefabs/Tools/Screw", {-300, -250}}, {"Prefabs/Tools/Wrench", {-300, -35}},
    {"Prefabs/Tools/Screw2", {-80, -250}}, {"Prefabs/Tools/Screw3", {80, -250}},
    {"Prefabs/Tools/Shovel", {420, 200}},  {"Prefabs/Tools/TrolleyCart", {560, -300}},
};

engine::GameObject* Place(const Placement& placement, engine::Transform* canvas) {
    auto prefab = LoadSource::LoadPrefab(placement.prefab);
    if (!prefab) return nullptr;
    engine::GameObject* tool = engine::Instantiate(*prefab, canvas);
    if (!tool) return nullptr;
    tool->GetRectTransform()->SetAnchoredPosition(placement.at);
    return tool;
}

}  // namespace

void PlaceToolShowcase(engine::Transform* canvas) {
    for (const Placement& placement : kPlacements) {
        engine::GameObject* tool = Place(placement, canvas);
        if (!tool) continue;
        if (auto* shovel = tool->GetComponent<ShovelControl>(); shovel && shovel->pieceImage)
            shovel->pieceImage->GetGameObject()->SetActive(true);
        if (auto* cart = tool->GetComponent<TrolleyCartControl>()) cart->ShowPiece();
    }
}
