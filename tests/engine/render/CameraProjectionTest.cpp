/*
 * Converts points between world and screen through a camera at several screen sizes, and checks
 * which camera counts as the main one. The projection follows the static Screen size, so tests set
 * it before converting and the fixture puts it back afterwards. Height fixes the scale, and width
 * only shows more or less of the world to the sides.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

class CameraProjectionTest : public ::testing::Test {
protected:
    ~CameraProjectionTest() override { Screen::SetSize(1920, 1080); }

    Camera* MakeCamera(const char* name, glm::vec3 position = {0, 0, -10}) {
        GameObject* go = engine.GetWorld().CreateGameObject(name);
        go->GetTransform()->SetPosition(position);
        return go->AddComponent<Camera>();
    }

    Engine engine;
};

struct ScreenCase {
    const char* name;
    int width, height;
    glm::vec3 cameraPosition;
};

TEST_F(CameraProjectionTest, EdgesOfTheViewMapToEdgesOfTheScreenAndPointsRoundTrip) {
    const ScreenCase cases[] = {
        {"16:9 at the origin", 1920, 1080, {0, 0, -10}},
        {"4:3 at the origin", 1440, 1080, {0, 0, -10}},
        {"4:3 small, camera moved", 1024, 768, {3, -2, -10}},
        {"20:9 phone, camera moved", 2400, 1080, {-7.5f, 1.25f, -10}},
    };
    Camera* camera = MakeCamera("Main Camera");
    const float size = camera->OrthographicSize();
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.width, c.height);
        camera->GetTransform()->SetPosition(c.cameraPosition);
        const glm::vec3 eye = c.cameraPosition;
        // The orthographic size is half the view's height, so the half width is that times the
        // aspect ratio: with 5.4 and 1440x1080 it is 7.2.
        const float halfWidth = size * float(c.width) / float(c.height);

        glm::vec2 center = camera->WorldToScreenPoint(eye);
        EXPECT_NEAR(center.x, c.width / 2.f, 1e-3);
        EXPECT_NEAR(center.y, c.height / 2.f, 1e-3);
        // Screen y grows downwards: the top of the view is row 0.
        glm::vec2 topLeft = camera->WorldToScreenPoint(eye + glm::vec3(-halfWidth, size, 0));
        EXPECT_NEAR(topLeft.x, 0, 1e-2);
        EXPECT_NEAR(topLeft.y, 0, 1e-2);
        glm::vec2 bottomRight = camera->WorldToScreenPoint(eye + glm::vec3(halfWidth, -size, 0));
        EXPECT_NEAR(bottomRight.x, c.width, 1e-2);
        EXPECT_NEAR(bottomRight.y, c.height, 1e-2);
        // The full height, 2 * size, is spread over the pixel rows: 10.8 / 1080 = 0.01 units.
        EXPECT_FLOAT_EQ(camera->UnitsPerPixel(), 2 * size / c.height);

        // The points lie at different depths, yet x and y come back, because an orthographic
        // projection drops depth. That is why z is not compared with the original point.
        for (glm::vec3 world : {glm::vec3(1.5f, -2.25f, 0), glm::vec3(-8, 4, 3), eye}) {
            glm::vec2 screen = camera->WorldToScreenPoint(world);
            glm::vec3 back = camera->ScreenToWorldPoint(glm::vec3(screen, 10));
            EXPECT_NEAR(back.x, world.x, 1e-4);
            EXPECT_NEAR(back.y, world.y, 1e-4);
            // z is the camera's plus the given distance.
            EXPECT_FLOAT_EQ(back.z, eye.z + 10);
        }
    }
}

TEST_F(CameraProjectionTest, TheViewIsTwiceTheOrthographicSizeTallWhateverTheWidth) {
    Camera* camera = MakeCamera("Main Camera", {0, 0, 0});
    for (int width : {1440, 1920, 2400}) {
        Screen::SetSize(width, 1080);
        glm::vec3 top = camera->ScreenToWorldPoint({float(width) / 2, 0, 0});
        glm::vec3 bottom = camera->ScreenToWorldPoint({float(width) / 2, 1080, 0});
        // Twice the default size of 5.4. Row 0 is the top, so top.y is the larger.
        EXPECT_NEAR(top.y - bottom.y, 10.8f, 1e-4) << width;
    }
}

TEST_F(CameraProjectionTest, MainPrefersTheEnabledCameraTaggedMainCamera) {
    Camera* first = MakeCamera("First");
    Camera* tagged = MakeCamera("Tagged");
    EXPECT_EQ(Camera::Main(), first);
    tagged->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    // The tag counts only while the camera is enabled and its object active; otherwise the choice
    // falls back to First.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), first);
    tagged->SetEnabled(true);
    tagged->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    engine.GetWorld().Destroy(first->GetGameObject());
    // A frame runs before the check so that the destruction is complete. Tagged is still inactive,
    // so no usable camera is left.
    engine.Frame(0.016f);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
