/*
 * Turns a kind of pulse into motor strengths and a length, offers it to the open controllers until
 * one accepts, and logs the outcome. Of makes the service once per engine; it keeps references to
 * the event log and the clock, so both must outlive it.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/EventLog.h"

namespace brickfall {
namespace {

// Strengths run from 0 to 0xFFFF; low drives the low-frequency motor and high the high-frequency
// one.
struct MotorPulse {
    Uint16 low;
    Uint16 high;
    Uint32 milliseconds;
};

// The feel of each kind on a controller's two motors; None is felt as nothing.
MotorPulse MotorPulseOf(HapticPulse kind) {
    switch (kind) {
        case HapticPulse::Selection:
            return {0, 0x3000, 15};
        case HapticPulse::Success:
            return {0x4000, 0x8000, 40};
        case HapticPulse::Warning:
            return {0x6000, 0x6000, 60};
        case HapticPulse::Failure:
            return {0xA000, 0x4000, 80};
        case HapticPulse::LightImpact:
            return {0x2000, 0x5000, 20};
        case HapticPulse::MediumImpact:
            return {0x6000, 0x9000, 30};
        case HapticPulse::HeavyImpact:
            return {0xC000, 0xFFFF, 45};
        case HapticPulse::None:
            break;
    }
    // The zero length tells Rumble that there is nothing to play.
    return {0, 0, 0};
}

std::string_view NameOf(HapticPulse kind) {
    for (const auto& [value, name] : EnumNames<HapticPulse>::entries) {
        if (value == kind) {
            return name;
        }
    }
    // Reached only by a number outside the enum, which still gets its record.
    return "Unknown";
}

}  // namespace

Haptics::Haptics(EventLog& log, const Time& time) : _log(log), _time(time) {}

Haptics& Haptics::Of(Engine& engine) {
    ServiceBag& services = engine.services();
    if (Haptics* haptics = services.Find<Haptics>()) {
        return *haptics;
    }
    return services.Emplace<Haptics>(EventLog::Of(engine), engine.time());
}

void Haptics::Play(HapticPulse kind) {
    // Rumbles first, because the record says whether a controller took the pulse.
    const bool rumbled = Rumble(kind);
    _log.Append({{"service", "haptics"},
                 {"call", "Play"},
                 {"kind", NameOf(kind)},
                 {"frame", _time.frameCount()},
                 {"rumble", rumbled}});
}

bool Haptics::Rumble(HapticPulse kind) {
    const auto [low, high, milliseconds] = MotorPulseOf(kind);
    // Controllers are opened by the window's event source; headless runs have none.
    if (milliseconds == 0 || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return false;
    }
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        // Finds only controllers that are already open and gives null for other joysticks, so
        // nothing is opened here or needs closing.
        SDL_GameController* controller =
            SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        // Zero means success; a controller that can't rumble reports an error and the search goes
        // on.
        if (controller && SDL_GameControllerRumble(controller, low, high, milliseconds) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace brickfall
