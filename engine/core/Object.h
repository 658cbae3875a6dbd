#pragma once

#include <string>

#include "engine/core/ObjectId.h"

namespace brickfall {

// Base of everything a handle can point to (scene objects and components). Registration in
// the object table lasts exactly as long as the C++ object.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }
    // How log lines and errors name this object.
    virtual std::string DebugName() const = 0;

private:
    ObjectId _id;
};

}  // namespace brickfall
