/*
 * Plain arithmetic without state: a bot's index gives its line, a line gives its sideways offset,
 * and GridOffset joins the two with a row.
 */
#include "game/level/RacingLines.h"

#include <algorithm>

namespace brickfall {

int RacingLines::AtLeastOneLine(int linesCount) {
    return std::max(linesCount, 1);
}

int RacingLines::LineOfBot(int bot, int linesCount) {
    return bot % AtLeastOneLine(linesCount) + 1;
}

float RacingLines::LateralOffset(int line, float distanceBetweenPlayers) {
    if (line <= 0) {
        return 0.0f;
    }
    const float side = line % 2 == 1 ? 1.0f : -1.0f;
    // Integer division pairs the lines: 1 and 2 both give 1 lane out, 3 and 4 both give 2.
    const int lanesOut = (line + 1) / 2;
    return side * distanceBetweenPlayers * static_cast<float>(lanesOut);
}

glm::vec3 RacingLines::GridOffset(int bot, const BotSpawningSettingsBase::BotSpawningInfo& spawning,
                                  float distanceBetweenPlayers) {
    const int row = bot / AtLeastOneLine(spawning.maxBotLines);
    return {LateralOffset(LineOfBot(bot, spawning.maxBotLines), distanceBetweenPlayers), 0.0f,
            spawning.forwardDistanceBetweenPlayers * static_cast<float>(row)};
}

}  // namespace brickfall
