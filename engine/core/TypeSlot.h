#pragma once

#include <cstddef>

namespace brickfall {

// A small number fixed per type for the life of the program, handed out on first use: an
// index into per-type tables that a hash of the type would cost more to find.
class TypeSlot {
public:
    template <class T>
    static std::size_t Of() {
        static const std::size_t slot = Next();
        return slot;
    }

private:
    static std::size_t Next() {
        static std::size_t next = 0;
        return next++;
    }
};

}  // namespace brickfall
