#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct ObjectTable {
    std::vector<uint32_t> generations{0};  // slot 0 is never used, so a zero handle is never alive
    std::vector<uint8_t> alive{0};
    std::vector<uint32_t> freeSlots;
    size_t liveCount = 0;
};

// Never destroyed: assets cached in other statics (templates hold objects) are released at exit,
// possibly after this table would have been, and must still find it.
ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable;
    return *table;
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    uint32_t slot;
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.generations.size());
        t.generations.push_back(0);
        t.alive.push_back(0);
    }
    t.alive[slot] = 1;
    ++t.liveCount;
    handle_ = {slot, t.generations[slot]};
}

Object::~Object() {
    ObjectTable& t = Table();
    t.alive[handle_.slot] = 0;
    ++t.generations[handle_.slot];
    t.freeSlots.push_back(handle_.slot);
    --t.liveCount;
}

bool Object::IsAlive(ObjectHandle h) {
    const ObjectTable& t = Table();
    return h.slot != 0 && h.slot < t.alive.size() && t.alive[h.slot] && t.generations[h.slot] == h.generation;
}

size_t Object::LiveCount() { return Table().liveCount; }

}  // namespace engine
