#include "src/gameplay/AuthoredCounts.h"

#include <fmt/format.h>

#include "engine/resource/AssetFaults.h"
#include "engine/scene/Transform.h"

void CheckCount(engine::AssetFaults& faults, const std::string& field, size_t need, std::string_view needWhat,
                size_t have, std::string_view haveWhat) {
    if (have == need) return;
    faults.Report(field, fmt::format("{} {} but {} {}", need, needWhat, have, haveWhat));
}

void CheckChildCount(engine::AssetFaults& faults, const std::string& field, size_t need, std::string_view needWhat,
                     const engine::Transform* holder) {
    if (!holder) return faults.Report(field, fmt::format("{} {} but no object to hold their places", need, needWhat));
    auto children = size_t(holder->ChildCount());
    if (children == need) return;
    faults.Report(field,
                  fmt::format("{} {} but '{}' has {} children", need, needWhat, faults.PathOf(holder), children));
}

std::vector<engine::Ref<engine::Transform>> ChildrenOf(const engine::Transform* holder) {
    std::vector<engine::Ref<engine::Transform>> children;
    for (int i = 0; holder && i < holder->ChildCount(); ++i) children.push_back(holder->GetChild(i));
    return children;
}
