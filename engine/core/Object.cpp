/*
 * Enters an object in an ObjectTable, which supplies its id, and takes it out on destruction if it
 * was ever entered.
 */
#include "engine/core/Object.h"

#include <cassert>

#include "engine/core/ObjectTable.h"

namespace brickfall {

Object::~Object() {
    if (_table) {
        _table->Unregister(_id);
    }
}

void Object::Register(ObjectTable& table) {
    assert(!_table && "an object belongs to one engine");
    _table = &table;
    _id = table.Register(*this);
}

}  // namespace brickfall
