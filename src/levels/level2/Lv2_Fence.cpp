/*
 * Shows a fence and puts the chosen pictures on its boards.
 */
#include "src/levels/level2/Lv2_Fence.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"

namespace Level2 {

void Lv2_Fence::Reflect(engine::Reflector& r) { r.Field("vertical", vertical); }

void Lv2_Fence::Show(const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    GetGameObject()->SetActive(true);
    // Stops at the shorter list: three boards with two sprites leave board 2 unchanged.
    for (size_t i = 0; i < vertical.size() && i < sprites.size(); ++i)
        if (vertical[i] && sprites[i]) vertical[i]->SetSprite(sprites[i]);
}

}  // namespace Level2
