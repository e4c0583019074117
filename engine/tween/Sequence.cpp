/*
 * Builds a sequence's timeline as a list of items, each a nested tween or a callback with a start
 * time. Append, Join and Insert differ only in the start they pass to Place or PlaceCallback,
 * which store the item and stretch the sequence's duration to cover it. Items stay in the order
 * they were added, not sorted by time.
 */
#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace engine {

bool Sequence::Place(float atSeconds, Tween tween) {
    TweenRecord* seq = Unlocked("Adding to a sequence");
    TweenRecord* child = tween.Record();
    if (!seq || !child) return false;
    // Refuses a tween of another manager, the sequence itself, one already nested and one that is
    // locked, before anything is changed.
    if (tween.owner_ != owner_ || tween == *this || child->Has(kFlagNested) || child->Has(kFlagLocked)) {
        Log::Warning("Tween: only a tween of the same manager that has not started can join a sequence");
        return false;
    }
    owner_->Adopt(tween.slot_);
    // The nested tween's delay becomes its offset, endless loops a very long run, and the
    // sequence decides when it ends.
    const float start = std::max(0.f, atSeconds) + owner_->DelayOf(tween.slot_);
    TweenSlot& c = owner_->SlotAt(tween.slot_);
    c.delayLeft = 0;
    if (owner_->FindSide(tween.slot_)) owner_->Side(tween.slot_).delay = 0;
    if (c.Endless()) c.loops = INT_MAX;
    child->Set(kFlagAutoKill, false);
    const float length = child->duration * float(c.loops);
    // Placed at 1 s with a delay of 0.5 s and two loops of 2 s, a tween starts at 1.5, has length
    // 4 and stretches the sequence to at least 5.5. The final -1 marks an item without a callback.
    owner_->Extras(slot_).items.push_back({tween.slot_, tween.generation_, start, length, -1});
    seq->duration = std::max(seq->duration, start + length);
    return true;
}

float Sequence::LastStart() const {
    TweenRecord* r = Record();
    if (!r) return 0;
    const auto& items = owner_->Extras(slot_).items;
    // The item added last, not the latest in time, and callbacks count too. A nested tween's start
    // includes its delay, so a joined one begins after that delay.
    return items.empty() ? 0 : items.back().start;
}

Sequence& Sequence::Append(Tween tween) {
    Place(Duration(), tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    Place(LastStart(), tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    Place(atSeconds, tween);
    return *this;
}

Sequence& Sequence::PlaceCallback(float atSeconds, std::function<void()> f) {
    TweenRecord* seq = Unlocked("Adding a callback to a sequence");
    if (!seq) return *this;
    TweenExtras& x = owner_->Extras(slot_);
    const float start = std::max(0.f, atSeconds);
    x.itemCallbacks.push_back(std::move(f));
    // The index points at the callback just pushed, so the push must come first. Such an item has
    // no tween and zero length.
    x.items.push_back({0, 0, start, 0, int32_t(x.itemCallbacks.size() - 1)});
    seq->duration = std::max(seq->duration, start);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) { return PlaceCallback(Duration(), std::move(f)); }
Sequence& Sequence::JoinCallback(std::function<void()> f) { return PlaceCallback(LastStart(), std::move(f)); }

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> f) {
    return PlaceCallback(atSeconds, std::move(f));
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Adds no item, so a later Join still lines up with the item before the gap.
    if (TweenRecord* seq = Unlocked("AppendInterval")) seq->duration += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenRecord* seq = Unlocked("PrependInterval");
    if (!seq) return *this;
    const float shift = std::max(0.f, seconds);
    // Each item moves by the same amount as the duration grows, which keeps their spacing; a
    // negative interval counts as 0.
    for (SequenceItem& item : owner_->Extras(slot_).items) item.start += shift;
    seq->duration += shift;
    return *this;
}

}  // namespace engine
