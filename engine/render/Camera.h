#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// An orthographic camera looking down -z at its transform's position. The view is
// 2 * OrthographicSize world units tall; its width follows the screen's aspect ratio. Only the
// camera's position matters: it never rotates or zooms by its transform.
class Camera : public Behaviour {
public:
    static constexpr const char* kTypeName = "Camera";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;

    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }

    // Screen pixels have y growing downwards from the top-left corner.
    glm::vec2 WorldToScreenPoint(glm::vec3 world) const;
    // z of the result is the camera's z plus the given screen z (distance), as component engines do.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;
    // Maps world points to screen pixels (x right, y down); z passes through unchanged.
    glm::mat4 WorldToScreenMatrix() const;

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5.4f;
    Color backgroundColor_ = Color::Hex(0x8fd3f4);
};

}  // namespace engine
