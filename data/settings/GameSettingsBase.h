/*
 * Holds the designer-edited level progression and the frame-rate flag as plain data. Each record
 * names its fields to a TypeBuilder, so reading the asset fills the tutorial and regular lists,
 * while AllLevels is left to InitLevels. Those pointers aim into the two vectors, so the lists
 * have to be complete before InitLevels runs and must not grow or be copied elsewhere afterwards
 * without running it again. The player's progress is passed in to the methods that need it and is
 * no part of these settings.
 */
#pragma once

#include <vector>

#include "data/settings/ChunkType.h"
#include "data/settings/EnvironmentType.h"
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"

namespace brickfall {

class PlayerDataBase;
class Engine;
class PlayerDataSystem;

// The frame-rate switch and the level list that drives the player's progression.
class GameSettingsBase {
public:
    // Wraps a single enum so that a list entry is a record with a named field; an entry whose type
    // is not set stays RANDOM.
    struct ChunkInfo {
        ChunkType chunkType = ChunkType::RANDOM;
        static void Describe(TypeBuilder<ChunkInfo>& type) {
            type.Field("chunkType", &ChunkInfo::chunkType);
        }
    };

    // Same one-field form as ChunkInfo, but an entry left unset is RANDOM_NOHOLES.
    struct EnvironmentTileInfo {
        EnvironmentType environmentType = EnvironmentType::RANDOM_NOHOLES;
        static void Describe(TypeBuilder<EnvironmentTileInfo>& type) {
            type.Field("environmentType", &EnvironmentTileInfo::environmentType);
        }
    };

    // Designer record without a run-time reader.
    struct AngleCorrection {
        glm::ivec2 originalAngle{-90, 90};
        int resultAngle = 0;
        static void Describe(TypeBuilder<AngleCorrection>& type) {
            type.Field("originalAngle", &AngleCorrection::originalAngle)
                .Field("resultAngle", &AngleCorrection::resultAngle);
        }
    };

    // Base of both level kinds, without virtual functions. AllLevels points at this part only, so
    // chunks or Obstacles are reached by casting to the kind the level was stored as, and a level
    // must not be deleted through such a pointer: the vectors own it.
    struct LevelData {
        int Id = 0;
        std::string comment;
        float botAngleDeviation = 0.0f;
        float botMaxJumpDelay = 0.0f;
        float chunkExtraDistanceFromEachOther = 0.0f;
        std::vector<EnvironmentTileInfo> environmentTiles;

        int GetHoleAmount() const;

        // A template because the derived records pass in their own builder: with Type =
        // LevelInfoData the shared fields are registered on the builder of LevelInfoData, through
        // member pointers of the base.
        template <class Type>
        static void Describe(TypeBuilder<Type>& type) {
            type.Field("Id", &LevelData::Id)
                .Field("comment", &LevelData::comment)
                .Field("botAngleDeviation", &LevelData::botAngleDeviation)
                .Field("botMaxJumpDelay", &LevelData::botMaxJumpDelay)
                .Field("chunkExtraDistanceFromEachOther",
                       &LevelData::chunkExtraDistanceFromEachOther)
                .Field("environmentTiles", &LevelData::environmentTiles);
        }
    };

    struct LevelInfoData : LevelData {
        std::vector<ChunkInfo> chunks;
        static void Describe(TypeBuilder<LevelInfoData>& type) {
            // Adds the shared fields to this record's builder; without this call a level would be
            // described by its chunks alone.
            LevelData::Describe(type);
            type.Field("chunks", &LevelInfoData::chunks);
        }
    };

    struct LevelInfoTutorialData : LevelData {
        std::vector<TemplateRef> Obstacles;
        static void Describe(TypeBuilder<LevelInfoTutorialData>& type) {
            LevelData::Describe(type);
            type.Field("Obstacles", &LevelInfoTutorialData::Obstacles);
        }
    };

    struct LevelsData {
        std::vector<LevelInfoTutorialData> TutorialLevelsData;
        std::vector<LevelInfoData> Levels;
        // Built by InitLevels; points into the two lists above.
        std::vector<LevelData*> AllLevels;

        void InitLevels();
        LevelData* GetLevel(int id) const;
        bool ExistLevel(int levelID) const;
        // Neither const nor given a const player, unlike GetNextLevel, so callers have to allow
        // for changes to both.
        LevelData* GetCurrentLevel(PlayerDataSystem& playerData);
        // Shuffles a new bag with the framework's generator of `engine`.
        void FillLevelBag(PlayerDataBase& playerData, Engine& engine) const;
        LevelData* GetNextLevel(const PlayerDataSystem& playerData) const;
        // Advances the player by one level and saves at once.
        void GoToNextLevel(PlayerDataSystem& playerData) const;

        static void Describe(TypeBuilder<LevelsData>& type) {
            // AllLevels is left out because it holds addresses, which mean nothing in stored data.
            type.Field("TutorialLevelsData", &LevelsData::TutorialLevelsData)
                .Field("Levels", &LevelsData::Levels);
        }
    };

    bool force60Fps = true;
    LevelsData levelsData;

    // Past the tutorial the levels are drawn from "Levels", so it can't be empty.
    void CheckHasLevels(ReadContext& context);

    static void Describe(TypeBuilder<GameSettingsBase>& type) {
        type.Field("force60Fps", &GameSettingsBase::force60Fps)
            .Field("levelsData", &GameSettingsBase::levelsData)
            .Check(&GameSettingsBase::CheckHasLevels);
    }
};

}  // namespace brickfall
