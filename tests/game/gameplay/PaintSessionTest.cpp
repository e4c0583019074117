#include <memory>

#include <gtest/gtest.h>

#include "engine/resource/AssetFaults.h"
#include "engine/resource/Template.h"
#include "engine/scene/Instantiate.h"
#include "src/gameplay/PaintSession.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace {

// The paint session's own template, moved onto another home the way a level configures it: its
// references stay inside the copy, the layer takes the level's picture and place, and its counts hold.
class PaintSessionTest : public gameplaytest::CanvasTest {};

TEST_F(PaintSessionTest, ALevelPlacesTheSharedTemplateOnItsOwnHome) {
    auto instance = engine::Template::Parse(R"({"type": "Template", "template": "Prefabs/Gameplay/Paint session",
        "overrides": {
          "Home place/RectTransform.anchoredPosition": [100, -20],
          "Home place/RectTransform.sizeDelta": [640, 360],
          "Home place/Paint layer/RectTransform.anchoredPosition": [0, 0],
          "Home place/Paint layer/RectTransform.sizeDelta": [640, 360],
          "Home place/Paint layer/ScratchSurface.sprite": "Sprites/Level4/EggColor3"}})",
                                            "paint test");
    ASSERT_TRUE(instance);
    engine::GameObject* root = engine::Instantiate(*instance, Canvas());
    auto* paint = root->GetComponent<PaintSession>();
    ASSERT_NE(paint, nullptr);
    EXPECT_TRUE(engine::ValidateComponent(*paint));
    EXPECT_EQ(paint->root.Get(), root);
    engine::ScratchSurface* layer = paint->w_scratchManager.Get();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetTransform()->Parent()->Parent(), root->GetTransform()) << "the copy's own layer";
    EXPECT_EQ(layer->GetGameObject()->GetRectTransform()->SizeDelta(), glm::vec2(640, 360));
    EXPECT_EQ(layer->GetSprite(), LoadSource::LoadSprite("Sprites/Level4/EggColor3"));
    EXPECT_EQ(paint->GetPhase(), PaintSession::Phase::Idle);
}

}  // namespace
