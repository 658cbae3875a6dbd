#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ObjectId.h"

namespace brickfall {

class Object;

// The live objects of one engine. A slot's generation grows each time it is freed, so an
// id kept past its object's end finds nothing instead of a stranger.
class ObjectTable {
public:
    ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    ObjectId Register(Object& object);
    void Unregister(ObjectId id);
    // Inline: every Ref dereference comes through here.
    Object* Find(ObjectId id) const {
        if (id.index == 0 || id.index >= _slots.size()) {
            return nullptr;
        }
        const Slot& slot = _slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
};

}  // namespace brickfall
