#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/resource/Asset.h"

namespace engine {

class Component;

// The values of the fields a component's Reflect visits, in visiting order. Cloning captures the
// original's fields and applies them to a fresh component of the same type; object references
// that the map names are replaced by their copies, the others are kept.
class FieldSnapshot {
public:
    using ObjectMap = std::unordered_map<const Object*, Object*>;
    // An array's element count is stored as ArraySize ahead of its elements.
    struct ArraySize {
        size_t count = 0;
    };
    using Value = std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, Color, Object*,
                               std::shared_ptr<Asset>, ArraySize>;

    void Capture(Component& source);
    // Logs and stops when target visits its fields differently from the captured component.
    void ApplyTo(Component& target, const ObjectMap& map) const;

    const std::vector<Value>& Values() const { return values_; }

private:
    std::vector<Value> values_;
};

}  // namespace engine
