#pragma once

#include "engine/platform/HapticPulse.h"

namespace brickfall {

class Engine;
class EventLog;
class Time;

// The haptics service: plays one pulse of a kind. A pulse rumbles the first connected game
// controller, if any, and is always written to the event log.
class Haptics {
public:
    Haptics(EventLog& log, const Time& time);
    static Haptics& Of(Engine& engine);

    void Play(HapticPulse kind);

private:
    // True when a controller took the rumble.
    static bool Rumble(HapticPulse kind);

    EventLog& _log;
    const Time& _time;
};

}  // namespace brickfall
