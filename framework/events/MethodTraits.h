#pragma once

#include <type_traits>

namespace brickfall {

// Takes a listener method apart: the class that declares it and the one type it takes.
// Listener methods return nothing and take their event by const reference.
template <class Method>
struct MethodTraits;

template <class C, class P>
struct MethodTraits<void (C::*)(const P&)> {
    using Class = C;
    using Parameter = P;
};

template <class C, class P>
struct MethodTraits<void (C::*)(const P&) const> : MethodTraits<void (C::*)(const P&)> {};

}  // namespace brickfall
