#include "presentation/hud/Ordinal.h"

#include <cstdlib>

namespace brickfall {

std::string Ordinal::Suffix(int number) {
    const int magnitude = std::abs(number);
    // The teens take "th" whatever their last digit.
    if (magnitude % 100 >= 11 && magnitude % 100 <= 13) {
        return "th";
    }
    switch (magnitude % 10) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

}  // namespace brickfall
