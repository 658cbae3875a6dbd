#pragma once

#include <string>
#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"

namespace brickfall {

class Engine;
class PlayerDataBase;

// The levels the game builds: hand-built ones first, then generated ones.
class LevelSettingsBase {
public:
    struct LevelData {
        int Id = 0;
        std::string comment;
        float botAngleDeviation = 0.0f;
        float botMaxJumpDelay = 0.0f;

        template <class Type>
        static void Describe(TypeBuilder<Type>& type) {
            type.Field("Id", &LevelData::Id)
                .Field("comment", &LevelData::comment)
                .Field("botAngleDeviation", &LevelData::botAngleDeviation)
                .Field("botMaxJumpDelay", &LevelData::botMaxJumpDelay);
        }
    };

    // The zone's start piece, these pieces in order, the zone's finish piece.
    struct CustomLevelData : LevelData {
        std::vector<TemplateRef> levelPieces;
        static void Describe(TypeBuilder<CustomLevelData>& type) {
            LevelData::Describe(type);
            type.Field("levelPieces", &CustomLevelData::levelPieces);
        }
    };

    // The zone's start piece, this many pieces drawn from the zone, the finish piece.
    struct GeneratedLevelData : LevelData {
        // More would take the level minutes to build.
        static constexpr int kMaxGeneratedPieces = 200;
        int amountOfPieces = 0;
        static void Describe(TypeBuilder<GeneratedLevelData>& type) {
            LevelData::Describe(type);
            type.Field("amountOfPieces", &GeneratedLevelData::amountOfPieces,
                       FieldLimits::Between(0, kMaxGeneratedPieces));
        }
    };

    struct LevelsData {
        std::vector<CustomLevelData> customLevelsData;
        std::vector<GeneratedLevelData> generatedLevels;
        // Built by InitLevels; points into the two lists above.
        std::vector<LevelData*> allLevels;

        void InitLevels();
        bool ExistLevel(int levelID) const;
        LevelData* GetLevel(int id) const;
        // Shuffles a new bag with the framework's generator of `engine`.
        void FillLevelBag(PlayerDataBase& playerData, Engine& engine) const;
        // Ids past the list cycle through the ids after the first zone (x: the first zone's
        // upper bound, y: the last zone's). None, with an error, when the limits can't cycle.
        LevelData* GetCurrentLevel(glm::ivec2 zoningLimits, const PlayerDataBase& playerData) const;
        // The level an id stands for, cycled as above; none for a negative id or one the
        // limits can't cycle back.
        LevelData* Resolve(int id, glm::ivec2 zoningLimits) const;
        // Makes a progress record playable on this list, keeping what is valid: a level
        // number below 1, a level id that names no level and bag ids that name none are
        // replaced or left out, each with a warning. True when anything changed.
        bool RepairRecord(glm::ivec2 zoningLimits, PlayerDataBase& record) const;

        static void Describe(TypeBuilder<LevelsData>& type) {
            type.Field("customLevelsData", &LevelsData::customLevelsData)
                .Field("generatedLevels", &LevelsData::generatedLevels);
        }
    };

    LevelsData levelsData;

    // A game without levels can't start a race.
    void CheckHasLevels(ReadContext& context);

    static void Describe(TypeBuilder<LevelSettingsBase>& type) {
        type.Field("levelsData", &LevelSettingsBase::levelsData)
            .Check(&LevelSettingsBase::CheckHasLevels);
    }
};

}  // namespace brickfall
