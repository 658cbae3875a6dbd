#pragma once

#include <string>

#include "engine/core/ObjectId.h"

namespace brickfall {

class ObjectTable;

// Base of everything a handle can point to (scene objects and components). An object is
// registered in its engine's object table from the moment it belongs to that engine (a
// scene object at once, a component when it is added to one) until its C++ end.
class Object {
public:
    Object() = default;
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Empty until the object belongs to an engine.
    ObjectId Id() const { return _id; }
    // The table that resolves Id(); null until the object belongs to an engine.
    ObjectTable* table() const { return _table; }
    // How log lines and errors name this object.
    virtual std::string DebugName() const = 0;

protected:
    // Once, when the object comes to belong to an engine.
    void Register(ObjectTable& table);

private:
    ObjectTable* _table = nullptr;
    ObjectId _id;
};

}  // namespace brickfall
