#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// A growable array whose elements never move: storage comes in fixed chunks, so a reference taken
// before growing stays valid (a callback may create tweens while the caller holds one).
template <class T, size_t ChunkBits = 10>
class StableArray {
public:
    static constexpr size_t kChunkSize = size_t(1) << ChunkBits;

    T& operator[](size_t i) { return chunks_[i >> ChunkBits][i & (kChunkSize - 1)]; }
    const T& operator[](size_t i) const { return chunks_[i >> ChunkBits][i & (kChunkSize - 1)]; }
    size_t Capacity() const { return chunks_.size() * kChunkSize; }
    // Makes room for at least n elements, default-constructed.
    void Reserve(size_t n) {
        while (Capacity() < n) chunks_.push_back(std::make_unique<T[]>(kChunkSize));
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
};

}  // namespace engine
