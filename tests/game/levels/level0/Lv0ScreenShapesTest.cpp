// The play scene of the house with a garden on screens from 4:3 to 21:9: pictures keep their shape,
// and the character starts its walk out of sight.
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/gameplay/characters/CharacterAnimControl.h"
#include "tests/game/levels/level0/Level0TestSupport.h"

namespace level0test {
namespace {

class Lv0ScreenShapesTest : public Level0SceneTest, public ::testing::WithParamInterface<int> {
protected:
    int ScreenWidth() const override { return GetParam(); }
};

TEST_P(Lv0ScreenShapesTest, TheSkyKeepsItsShapeAndTheWalkStartsOffScreen) {
    GameplayManager::SetLevelTemplateOverrideForTests(level);
    runtime.Scenes().LoadScene("Gameplay");
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Gameplay"; }));
    Frames(1);
    for (const char* name : {"Sun", "Clouds"}) {
        SCOPED_TRACE(name);
        engine::GameObject* picture = Find(name);
        ASSERT_NE(picture, nullptr);
        std::shared_ptr<engine::Sprite> sprite = picture->GetComponent<engine::Image>()->GetSprite();
        ASSERT_NE(sprite, nullptr);
        glm::vec2 drawn = picture->GetRectTransform()->Size();
        glm::vec2 native = sprite->NativeSize();
        EXPECT_NEAR(drawn.x / drawn.y, native.x / native.y, 0.01f);
    }
    // The walk's start lies beyond the left edge by more than the character's half width (pixels
    // are canvas units on a screen 1080 high).
    engine::Transform* from = Manager()->currentLevelManager->introPos->GetChild(0);
    engine::GameObject* character = Manager()->currentLevelManager->characterAnim->GetGameObject();
    ASSERT_NE(character->GetRectTransform(), nullptr);
    float halfWidth = character->GetRectTransform()->Size().x * 0.5f;
    EXPECT_GT(halfWidth, 50.f);
    EXPECT_LT(ScreenOf(from->Position()).x, -halfWidth);
}

INSTANTIATE_TEST_SUITE_P(Widths, Lv0ScreenShapesTest, ::testing::Values(1440, 1920, 2560),
                         [](const auto& info) { return std::to_string(info.param) + "x1080"; });

}  // namespace
}  // namespace level0test
