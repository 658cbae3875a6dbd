#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TypeBuilder.h"

namespace brickfall {

class ReadContext;

// The player's progress record. Its stored fields, in file order: "_numGames",
// "_numAtttempts", "Level", "LevelIdx", "LevelsBag". Counter changes mark it dirty; the
// level fields are written directly by the level-advance rule and do not. Designers may make
// one as a data asset with the same five fields.
class PlayerDataBase {
public:
    // A larger progress file is refused unread (the game writes a few hundred bytes).
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    virtual ~PlayerDataBase() = default;

    int Level = 1;
    int LevelIdx = 0;
    std::vector<int> LevelsBag;

    int NumGames() const { return _numGames; }
    int NumAttempts() const { return _numAtttempts; }

    void IncNumGames();
    void IncNumAttempts();
    void ResetAttempts();
    // Leaves the attempts alone and does not mark the record dirty.
    virtual void ResetData();
    void SetLevelId(int idx);
    // Level + 1, staying at the largest level number once there.
    void AdvanceLevel();
    bool IsDirty() const { return _dirty; }
    void Clean() { _dirty = false; }

    // The file content: compact JSON, the five stored fields in order.
    std::string ToJson() const;
    // Whether `text` is a JSON object whose known keys hold values of the right types.
    static bool IsUsable(std::string_view text);
    // Overwrites the stored fields that `text` holds; keeps the others. False (and nothing
    // changed) when the text is not usable.
    bool ReadJson(std::string_view text);

    static void Describe(TypeBuilder<PlayerDataBase>& type) {
        type.Field("_numGames", &PlayerDataBase::_numGames)
            .Field("_numAtttempts", &PlayerDataBase::_numAtttempts)
            .Field("Level", &PlayerDataBase::Level)
            .Field("LevelIdx", &PlayerDataBase::LevelIdx)
            .Field("LevelsBag", &PlayerDataBase::LevelsBag);
    }
    // A designer's record: levels count from 1, ids and counters from 0.
    void Validate(ReadContext& context) const;

private:
    int _numGames = 0;
    int _numAtttempts = 0;
    bool _dirty = false;
};

}  // namespace brickfall
