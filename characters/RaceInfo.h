#pragma once

#include <vector>

namespace brickfall {

class CharacterController;

// The standings a racer asks about; the race's info provider implements it.
class RaceInfo {
public:
    virtual int GetPlayerRacePosition() const = 0;
    virtual int GetAmountOfRaceParticipants() const = 0;
    // The player's z along the track: what the bots measure their rubber banding by.
    virtual float GetPlayerPosition() const = 0;
    // Where this racer stands now, 1 for the leader (a finished racer: its place).
    virtual int GetRacePosition(const CharacterController& racer) const = 0;
    // Everyone else in the race: whom a FREEZE freezes.
    virtual std::vector<CharacterController*> GetAllParticipantsExcept(
        const CharacterController& chosen) const = 0;

protected:
    ~RaceInfo() = default;
};

}  // namespace brickfall
