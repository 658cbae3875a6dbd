#pragma once

#include <typeinfo>

namespace brickfall {

// An event as a default listener receives it: of any type, read back by asking for the
// type it was raised as. Valid only during the call that hands it over.
class RaisedEvent {
public:
    template <class T>
    explicit RaisedEvent(const T& event) : _type(&typeid(T)), _event(&event) {}

    // The type argument of the raise.
    const std::type_info& type() const { return *_type; }
    // The event when it was raised as exactly T, else none.
    template <class T>
    const T* As() const {
        return *_type == typeid(T) ? static_cast<const T*>(_event) : nullptr;
    }

private:
    const std::type_info* _type;
    const void* _event;
};

}  // namespace brickfall
