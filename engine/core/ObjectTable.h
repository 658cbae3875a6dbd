#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ObjectId.h"

namespace brickfall {

class Object;

// Process-wide table of live objects. A slot's generation grows each time it is freed, so
// an id kept past its object's end finds nothing instead of a stranger.
class ObjectTable {
public:
    static ObjectId Register(Object& object);
    static void Unregister(ObjectId id);
    static Object* Find(ObjectId id);

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeSlots();
};

}  // namespace brickfall
