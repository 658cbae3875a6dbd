#pragma once

#include <string>

namespace brickfall {

// English ordinal suffixes: 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st, 101st, 111th.
class Ordinal {
public:
    static std::string Suffix(int number);
};

}  // namespace brickfall
