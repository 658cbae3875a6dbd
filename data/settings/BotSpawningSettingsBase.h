#pragma once

#include <vector>

#include "engine/assets/TypeBuilder.h"

namespace brickfall {

// How many bots race and how their start grid looks, per band of levels.
class BotSpawningSettingsBase {
public:
    struct BotSpawningInfo {
        // Each bot is a full ragdoll racer; more would not fit the track or the frame.
        static constexpr int kMaxBots = 32;
        glm::ivec2 range{0, 0};
        float forwardDistanceBetweenPlayers = 10.0f;
        int botAmount = 2;
        int maxBotLines = 3;

        static void Describe(TypeBuilder<BotSpawningInfo>& type) {
            type.Field("range", &BotSpawningInfo::range)
                .Field("forwardDistanceBetweenPlayers",
                       &BotSpawningInfo::forwardDistanceBetweenPlayers)
                .Field("botAmount", &BotSpawningInfo::botAmount, FieldLimits::Between(0, kMaxBots))
                .Field("maxBotLines", &BotSpawningInfo::maxBotLines,
                       FieldLimits::Between(0, kMaxBots));
        }
    };

    struct BotSpawningData {
        std::vector<BotSpawningInfo> zones;

        // `levelNum` is the player's 1-based Level; past the last band the bands repeat.
        const BotSpawningInfo* GetBotSpawningInfoFromLevelNum(int levelNum) const;
        // `levelNum` is a 0-based level index.
        const BotSpawningInfo* FindAndGetZonning(int levelNum) const;

        static void Describe(TypeBuilder<BotSpawningData>& type) {
            type.Field("zones", &BotSpawningData::zones);
        }
    };

    BotSpawningData botSpawningData;

    static void Describe(TypeBuilder<BotSpawningSettingsBase>& type) {
        type.Field("botSpawningData", &BotSpawningSettingsBase::botSpawningData);
    }
};

}  // namespace brickfall
