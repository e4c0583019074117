#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class AssetFaults;
class Transform;
}  // namespace engine

// Checks of authored counts that code relies on (nails and their places, strikes and crack pictures),
// for a component's Validate. Each fault names both counts, so the template is easy to mend.

// "3 nails but 2 places" when have differs from need; the nouns are given in the singular ("nail").
void CheckCount(engine::AssetFaults& faults, const std::string& field, size_t need, std::string_view needWhat,
                size_t have, std::string_view haveWhat);
// "3 nails but 'Slide/Style 1' has 2 children" when holder's child count differs from need (needWhat
// in the singular); a missing holder is a fault too.
void CheckChildCount(engine::AssetFaults& faults, const std::string& field, size_t need, std::string_view needWhat,
                     const engine::Transform* holder);

// The pieces of a sequence (what in the singular) against their places (when given) and their markers
// (when set): "3 screws but 2 places", "3 screws but 'Marks' has 2 children".
void CheckPiecesAgainstPlaces(engine::AssetFaults& faults, size_t pieces, std::string_view what, size_t places,
                              const engine::Transform* markers);

// The direct children of holder in order (none for a missing holder).
std::vector<engine::Ref<engine::Transform>> ChildrenOf(const engine::Transform* holder);
