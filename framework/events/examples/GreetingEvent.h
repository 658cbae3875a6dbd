#pragma once

#include <string>

namespace brickfall {

// The dispatcher example's event: any plain type will do.
struct GreetingEvent {
    std::string text;
};

}  // namespace brickfall
