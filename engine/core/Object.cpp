#include "engine/core/Object.h"

#include "engine/core/ObjectTable.h"

namespace brickfall {

Object::Object() : _id(ObjectTable::Register(*this)) {}

Object::~Object() {
    ObjectTable::Unregister(_id);
}

}  // namespace brickfall
