#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "src/common/RandomNoRepeat.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

class ItemCrossPromo;

// A panel of icons of the maker's other apps. Before its first frame each child of content (an
// icon item) gets the icon of the same index, in the authored order.
class CrossPromo : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "CrossPromo";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Authored; the items are already children of content.
    engine::Ref<ItemCrossPromo> itemPre;
    engine::Ref<engine::Transform> content;
    // One per item; each sprite's name is the package id of its app.
    std::vector<std::shared_ptr<engine::Sprite>> icons;

protected:
    void Start() override;

private:
    // The panel's own name for the toolkit's draw without repetition; the icons themselves keep their
    // authored order.
    template <class T>
    using RandomNoRepeat = Zav::Common::RandomNoRepeat<T>;
};
