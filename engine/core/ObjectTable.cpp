/*
 * Hands out slots of a list as object ids and takes them back, raising a slot's generation on
 * release so that older ids stop matching it.
 */
#include "engine/core/ObjectTable.h"

#include <cassert>

namespace brickfall {

ObjectTable::ObjectTable() : _slots(1) {}  // slot 0 stays empty

ObjectId ObjectTable::Register(Object& object) {
    std::uint32_t index;
    if (_freeSlots.empty()) {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    } else {
        // Takes the slot freed last: slot 3 freed at generation 1 comes back as id {3, 2}.
        index = _freeSlots.back();
        _freeSlots.pop_back();
    }
    _slots[index].object = &object;
    return ObjectId{index, _slots[index].generation};
}

void ObjectTable::Unregister(ObjectId id) {
    assert(!id.IsEmpty() && id.index < _slots.size() &&
           _slots[id.index].generation == id.generation);
    Slot& slot = _slots[id.index];
    slot.object = nullptr;
    ++slot.generation;
    _freeSlots.push_back(id.index);
}

}  // namespace brickfall
