#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>

#include "engine/core/Object.h"
#include "engine/core/ObjectTable.h"

namespace brickfall {

// A weak handle to a scene object or component: reads as empty once the target is gone.
// Keep these, never raw pointers, across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(ObjectTable::Find(_id)); }
    T* operator->() const {
        T* target = Get();
        assert(target && "dereferenced an empty handle");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a._id == b._id; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId _id;
};

}  // namespace brickfall
