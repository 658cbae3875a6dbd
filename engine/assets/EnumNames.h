#pragma once

#include <string_view>
#include <utility>

namespace brickfall {

// Data names of an enumeration's members, so designer data writes "HOLE" instead of 4.
// Each enumeration that data uses specialises this next to its declaration:
//   template <> struct EnumNames<ChunkType> {
//       static constexpr std::pair<ChunkType, std::string_view> entries[] = {...};
//   };
template <class E>
struct EnumNames;

// The data name of a member; empty for a value without one.
template <class E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [member, name] : EnumNames<E>::entries) {
        if (member == value) {
            return name;
        }
    }
    return {};
}

}  // namespace brickfall
