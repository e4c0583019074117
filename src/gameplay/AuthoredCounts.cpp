/*
 * Compares how many pieces were authored with how many places or children are meant for them, and
 * reports each mismatch as one sentence. CheckPiecesAgainstPlaces chooses which comparisons apply
 * and hands them an empty field name. The checks only report, so the caller carries on either way.
 */
#include "src/gameplay/AuthoredCounts.h"

#include <fmt/format.h>

#include "engine/resource/AssetFaults.h"
#include "engine/scene/Transform.h"

namespace {

// "1 nail", "3 nails".
std::string Counted(size_t n, std::string_view noun) { return fmt::format("{} {}{}", n, noun, n == 1 ? "" : "s"); }

}  // namespace

void CheckCount(engine::AssetFaults& faults, const std::string& field, size_t need, std::string_view needWhat,
                size_t have, std::string_view haveWhat) {
    if (have == need) return;
    faults.Report(field, fmt::format("{} but {}", Counted(need, needWhat), Counted(have, haveWhat)));
}

void CheckChildCount(engine::AssetFaults& faults, const std::string& field, size_t need, std::string_view needWhat,
                     const engine::Transform* holder) {
    // A missing holder is reported even when need is 0, so a caller with an optional holder tests
    // it first, as CheckPiecesAgainstPlaces does.
    if (!holder)
        return faults.Report(field, fmt::format("{} but no object to hold their places", Counted(need, needWhat)));
    auto children = size_t(holder->ChildCount());
    if (children == need) return;
    faults.Report(field, fmt::format("{} but '{}' has {} {}", Counted(need, needWhat), faults.PathOf(holder), children,
                                     children == 1 ? "child" : "children"));
}

void CheckPiecesAgainstPlaces(engine::AssetFaults& faults, size_t pieces, std::string_view what, size_t places,
                              const engine::Transform* markers) {
    // Without pieces, leftover places or markers are no fault.
    if (pieces == 0) return;
    // The two checks are independent: 3 pieces with 2 places and 4 markers give two reports.
    if (places > 0) CheckCount(faults, {}, pieces, what, places, "place");
    if (markers) CheckChildCount(faults, {}, pieces, what, markers);
}

std::vector<engine::Ref<engine::Transform>> ChildrenOf(const engine::Transform* holder) {
    std::vector<engine::Ref<engine::Transform>> children;
    for (int i = 0; holder && i < holder->ChildCount(); ++i) children.push_back(holder->GetChild(i));
    return children;
}
