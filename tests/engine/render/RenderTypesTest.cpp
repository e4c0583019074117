/*
 * Writes a sprite and a template into a temporary asset tree, loads the template through Resources
 * and checks the fields of the camera, sprite and line components it creates. The same
 * expectations are then applied to a clone of the created object, so that reading a field and
 * copying it are both covered. The type and loader registrations in SetUp have to come before the
 * load. A field added to one of these components belongs in the JSON and in ExpectAuthoredValues
 * alike.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteLoaders.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resource/FaultSink.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/resource/TempAssetTree.h"

namespace engine {
namespace {

// The render components as authored data names them: a template file sets every field.
class RenderTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        RegisterSpriteLoaders();
        // The unequal sides, 50 x 40, let the native size check notice swapped axes. The template
        // names this file as "Sprites/Ball", without the resources folder and the extension.
        tree.Write("resources/Sprites/Ball.svg", test::SolidSvg(50, 40, "#ff0000"));
        tree.Write("resources/Prefabs/Stage.json", R"({
            "type": "Template", "name": "Stage",
            "components": [{"type": "Camera", "orthographicSize": 3.5, "backgroundColor": "#102030"}],
            "children": [
                {"name": "Ball", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Ball",
                    "color": "#00ff0080", "flipX": true, "flipY": true, "sortingOrder": 7}]},
                {"name": "Rope", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [1, 2, 0], [3, 1, 0]],
                    "useWorldSpace": false, "width": 0.25, "color": "#0000ff", "sortingOrder": -2}]}
            ]
        })");
    }

    Engine engine;
    test::TempAssetTree tree;
    FaultCollector faults;
};

// Being a plain function, its ASSERTs end only this function and not the calling test; they guard
// the pointers used right after them.
void ExpectAuthoredValues(GameObject* root) {
    auto* camera = root->GetComponent<Camera>();
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3.5f);
    EXPECT_EQ(camera->BackgroundColor(), Color::Hex(0x102030));

    auto* sprite = root->GetTransform()->Find("Ball")->GetGameObject()->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->GetSprite());
    EXPECT_EQ(sprite->GetSprite()->NativeSize(), glm::vec2(50, 40));
    // The last two digits of "#00ff0080" are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_EQ(sprite->GetColor(), Color::Hex(0x00ff00, 128 / 255.f));
    EXPECT_TRUE(sprite->FlipX());
    EXPECT_TRUE(sprite->FlipY());
    EXPECT_EQ(sprite->SortingOrder(), 7);

    auto* line = root->GetTransform()->Find("Rope")->GetGameObject()->GetComponent<LineRenderer>();
    ASSERT_TRUE(line);
    EXPECT_THAT(line->Positions(), ::testing::ElementsAre(glm::vec3(0, 0, 0), glm::vec3(1, 2, 0), glm::vec3(3, 1, 0)));
    EXPECT_FALSE(line->UseWorldSpace());
    EXPECT_FLOAT_EQ(line->Width(), 0.25f);
    EXPECT_EQ(line->GetColor(), Color::Hex(0x0000ff));
    EXPECT_EQ(line->SortingOrder(), -2);
}

TEST_F(RenderTypesTest, TemplatesSetEveryAuthoredField) {
    auto stage = Resources::Load<Template>("Prefabs/Stage");
    ASSERT_TRUE(stage);
    // A template can load although some of its fields were refused, so the reported faults are
    // checked as well.
    EXPECT_THAT(faults.Faults(), ::testing::IsEmpty());
    GameObject* root = Instantiate(*stage);
    ASSERT_TRUE(root);
    ExpectAuthoredValues(root);
}

TEST_F(RenderTypesTest, ClonesCopyEveryField) {
    auto stage = Resources::Load<Template>("Prefabs/Stage");
    ASSERT_TRUE(stage);
    // The inner call builds the object from the template and the outer one clones that object. The
    // values checked have therefore passed through the components' copying and not just through
    // the JSON.
    GameObject* copy = Instantiate(Instantiate(*stage));
    ASSERT_TRUE(copy);
    ExpectAuthoredValues(copy);
}

}  // namespace
}  // namespace engine
