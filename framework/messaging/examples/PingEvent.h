#pragma once

#include <string>

#include "framework/messaging/IGameEvent.h"

namespace brickfall {

// The example scene's message: a numbered ping.
struct PingEvent : IGameEvent {
    int number = 0;

    std::string ToString() const override { return "PingEvent " + std::to_string(number); }
};

}  // namespace brickfall
