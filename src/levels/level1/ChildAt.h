#pragma once

#include "engine/scene/Transform.h"

namespace Level1 {

// Direct child index of parent; null for a missing parent or an index outside its children, so
// authored lists shorter than the code expects are skipped rather than read past.
inline engine::Transform* ChildAt(const engine::Transform* parent, int index) {
    return parent && index >= 0 && index < parent->ChildCount() ? parent->GetChild(index) : nullptr;
}

}  // namespace Level1
