#include "engine/core/ObjectTable.h"

#include <cassert>

namespace brickfall {

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty
    return slots;
}

std::vector<std::uint32_t>& ObjectTable::FreeSlots() {
    static std::vector<std::uint32_t> freeSlots;
    return freeSlots;
}

ObjectId ObjectTable::Register(Object& object) {
    auto& slots = Slots();
    auto& freeSlots = FreeSlots();
    std::uint32_t index;
    if (freeSlots.empty()) {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    } else {
        index = freeSlots.back();
        freeSlots.pop_back();
    }
    slots[index].object = &object;
    return ObjectId{index, slots[index].generation};
}

void ObjectTable::Unregister(ObjectId id) {
    auto& slots = Slots();
    assert(!id.IsEmpty() && id.index < slots.size() && slots[id.index].generation == id.generation);
    Slot& slot = slots[id.index];
    slot.object = nullptr;
    ++slot.generation;
    FreeSlots().push_back(id.index);
}

Object* ObjectTable::Find(ObjectId id) {
    const auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) {
        return nullptr;
    }
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace brickfall
