#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/tween/StableArray.h"

namespace engine {

// Blocks of rarely used data (settings, callbacks, sequence items, spilled accessors) handed only to the tween
// slots that use one: a slot without one costs four bytes, not a whole block. Blocks never move, so a
// reference stays valid while more are handed out, and a released block keeps its containers'
// capacity for the next slot that takes it: once warm, taking one allocates nothing.
template <class T>
class SlotBlocks {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // Makes room for slots 0..n-1.
    void ReserveSlots(size_t n) {
        if (blockOf_.size() < n) blockOf_.resize(n, kNone);
    }
    // The slot's block, handing it one first if it has none.
    T& Get(uint32_t slot) {
        uint32_t& block = blockOf_[slot];
        if (block == kNone) block = Take();
        return blocks_[block];
    }
    // The slot's block, or null.
    T* Find(uint32_t slot) {
        const uint32_t block = blockOf_[slot];
        return block == kNone ? nullptr : &blocks_[block];
    }
    const T* Find(uint32_t slot) const {
        const uint32_t block = blockOf_[slot];
        return block == kNone ? nullptr : &blocks_[block];
    }
    // Takes the slot's block back; the caller has emptied it.
    void Release(uint32_t slot) {
        uint32_t& block = blockOf_[slot];
        if (block == kNone) return;
        free_.push_back(block);
        block = kNone;
    }
    // Memory held, bytes.
    size_t Bytes() const {
        return blockOf_.capacity() * sizeof(uint32_t) + blocks_.Capacity() * sizeof(T) + free_.capacity() * sizeof(uint32_t);
    }

private:
    uint32_t Take() {
        if (!free_.empty()) {
            const uint32_t block = free_.back();
            free_.pop_back();
            return block;
        }
        blocks_.Reserve(count_ + 1);
        free_.reserve(blocks_.Capacity());
        return count_++;
    }

    std::vector<uint32_t> blockOf_;
    StableArray<T, 6> blocks_;
    std::vector<uint32_t> free_;
    uint32_t count_ = 0;
};

}  // namespace engine
