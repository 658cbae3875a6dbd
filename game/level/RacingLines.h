#pragma once

#include <glm/glm.hpp>

#include "data/settings/BotSpawningSettingsBase.h"

namespace brickfall {

// Where the racing lines lie side by side. Line 0, the player's, is the centre; the bot
// lines take turns right and left of it, each pair one `distanceBetweenPlayers` further
// out: line 1 at +1, line 2 at -1, line 3 at +2, line 4 at -2 times it (right positive),
// so every line has a lane of its own however many lines a level has. The chunk copies of
// the track, the owners of each line's buildings and the start grid all come from here.
class RacingLines {
public:
    // The line bot `bot` (0-based, in spawn order) races on: (bot mod linesCount) + 1.
    static int LineOfBot(int bot, int linesCount);
    // The line's world x.
    static float LateralOffset(int line, float distanceBetweenPlayers);
    // Where bot `bot` stands on the start grid, from the player's spawn point: on its own
    // line, in row bot div `maxBotLines`, each row `forwardDistanceBetweenPlayers` ahead.
    static glm::vec3 GridOffset(int bot, const BotSpawningSettingsBase::BotSpawningInfo& spawning,
                                float distanceBetweenPlayers);

private:
    // Settings with fewer than one bot line still race on one.
    static int AtLeastOneLine(int linesCount);
};

}  // namespace brickfall
