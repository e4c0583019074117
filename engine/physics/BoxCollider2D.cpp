/*
 * Works out a box's size, centre and corners afresh on each call, from its own fields or the
 * object's rect. SizingRect makes that choice for both Size and Centre, and LocalCorners builds on
 * the two.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace engine {
namespace {

// The rect that sizes the box, or null when the box keeps its own size.
const RectTransform* SizingRect(const BoxCollider2D& box) {
    if (!box.AutoSizeFromRect() || !box.GetGameObject()) return nullptr;
    return box.GetGameObject()->GetRectTransform();
}

}  // namespace

void BoxCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("size", size_);
    r.Field("autoSizeFromRect", autoSizeFromRect_);
}

glm::vec2 BoxCollider2D::Size() const {
    const RectTransform* rect = SizingRect(*this);
    return rect ? rect->GetRect().Size() : size_;
}

glm::vec2 BoxCollider2D::Centre() const {
    const RectTransform* rect = SizingRect(*this);
    return rect ? Offset() + rect->GetRect().Center() : Offset();
}

std::array<glm::vec2, 4> BoxCollider2D::LocalCorners() const {
    glm::vec2 c = Centre();
    glm::vec2 h = Size() * 0.5f;
    // The corners run round the box, so neighbours share an edge: size (2, 4) centred on (1, 0)
    // gives (0, -2), (2, -2), (2, 2), (0, 2).
    return {c + glm::vec2(-h.x, -h.y), c + glm::vec2(h.x, -h.y), c + glm::vec2(h.x, h.y), c + glm::vec2(-h.x, h.y)};
}

}  // namespace engine
