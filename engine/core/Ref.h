#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>

#include "engine/core/Object.h"
#include "engine/core/ObjectTable.h"

namespace brickfall {

// A weak handle to a scene object or component: reads as empty once the target is gone.
// Keep these, never raw pointers, across frames. It looks its target up in the target's
// engine, so it is read only while that engine lives.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (const Object* object = target) {
            assert(object->table() && "a handle to a component that is on no object yet");
            _table = object->table();
            _id = object->Id();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return _table ? static_cast<T*>(_table->Find(_id)) : nullptr; }
    T* operator->() const {
        T* target = Get();
        assert(target && "dereferenced an empty handle");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return _id; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a._table == b._table && a._id == b._id;
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectTable* _table = nullptr;
    ObjectId _id;
};

}  // namespace brickfall
