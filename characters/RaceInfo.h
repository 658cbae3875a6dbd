#pragma once

namespace brickfall {

// The standings a racer asks about; the race's info provider implements it.
class RaceInfo {
public:
    virtual int GetPlayerRacePosition() const = 0;
    virtual int GetAmountOfRaceParticipants() const = 0;
    // The player's z along the track: what the bots measure their rubber banding by.
    virtual float GetPlayerPosition() const = 0;

protected:
    ~RaceInfo() = default;
};

}  // namespace brickfall
