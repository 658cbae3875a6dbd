/*
 * Keeps the standings as one vector sorted in place, so the index of an entry doubles as its
 * running place. Setup fills the vector and stores the finish, UpdateInfo refreshes and reorders
 * it, and the queries read whatever the last update left. The player queries find their entry
 * through _playerIndex, which has to be worked out again after a sort. Between Setup and the first
 * UpdateInfo the order is the one Setup was given, with the player in front.
 */
#include "game/race/RaceInfoProvider.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace brickfall {

void RaceInfoProvider::Setup(CharacterController& player,
                             const std::vector<CharacterController*>& bots,
                             const glm::vec3& finishLinePos) {
    // Setup can run again for another level; without the clear, the earlier racers would stay in
    // the list and be counted as participants.
    _raceInfo.clear();
    _raceInfo.push_back({Ref<CharacterController>(player), true});
    _playerIndex = 0;
    for (CharacterController* bot : bots) {
        _raceInfo.push_back({Ref<CharacterController>(bot), false});
    }
    _finishLinePos = finishLinePos;
    // Written as a negated test so that a NaN z lands here as well. ProgressOf repeats the same
    // test, which keeps its division away from zero, negative and NaN finishes.
    if (!(finishLinePos.z > 0.0f)) {
        std::ostringstream text;
        text << "RaceInfoProvider: the finish line lies at z " << finishLinePos.z
             << "; progress is measured toward a finish ahead of the start, so it stays 0";
        Log::Error(text.str(), this, "race");
    }
}

float RaceInfoProvider::ProgressOf(const CharacterController& character) const {
    if (!(_finishLinePos.z > 0.0f)) {
        return 0.0f;
    }
    // Progress is a share of the way from z 0 to the finish: with the finish at z 200, a racer at
    // z 50 gets 0.25. The clamp gives 0 to a racer behind z 0 and 1 to one past the line.
    return std::clamp(character.transform().position().z / _finishLinePos.z, 0.0f, 1.0f);
}

void RaceInfoProvider::UpdateInfo() {
    if (_raceInfo.empty()) {
        return;
    }
    for (RacePariticipantInfo& entry : _raceInfo) {
        // A racer that is gone keeps its last standing.
        const CharacterController* character = entry.character.Get();
        if (!character) {
            continue;
        }
        // Progress is measured only while a racer is running. Once it has finished, its place is
        // copied instead and its last measured progress stays as it was.
        if (character->racePosition() == CharacterController::kNotFinished) {
            entry.raceProgress = ProgressOf(*character);
        } else {
            entry.racePosition = character->racePosition();
        }
    }
    // Finished racers first in finishing order, then by progress; a bot ranks ahead of the
    // player on equal progress, and equal bots keep their order.
    std::stable_sort(_raceInfo.begin(), _raceInfo.end(),
                     [](const RacePariticipantInfo& a, const RacePariticipantInfo& b) {
                         // The finishing place decides first. For finished racers to lead in this
                         // ascending compare, kNotFinished has to be larger than any finishing
                         // place; racers still running share that value and fall through to
                         // progress.
                         if (a.racePosition != b.racePosition) {
                             return a.racePosition < b.racePosition;
                         }
                         if (a.raceProgress != b.raceProgress) {
                             return a.raceProgress > b.raceProgress;
                         }
                         // True only for a bot against the player. Two bots compare as equal both
                         // ways, as a strict ordering requires, and the stable sort then leaves
                         // them as they were.
                         return !a.isPlayer && b.isPlayer;
                     });
    // The sort has moved entries around, so the index from the previous update may now belong to a
    // bot.
    const auto player =
        std::find_if(_raceInfo.begin(), _raceInfo.end(),
                     [](const RacePariticipantInfo& entry) { return entry.isPlayer; });
    _playerIndex = player == _raceInfo.end() ? -1 : static_cast<int>(player - _raceInfo.begin());
}

// Null both when there is no player entry and when the entry's character is gone, so callers have
// to check.
const CharacterController* RaceInfoProvider::player() const {
    return _playerIndex < 0 ? nullptr
                            : _raceInfo[static_cast<std::size_t>(_playerIndex)].character.Get();
}

bool RaceInfoProvider::IsPlayer(const CharacterController& character) const {
    return player() == &character;
}

float RaceInfoProvider::GetPlayerProgress() const {
    return _playerIndex < 0 ? 0.0f : _raceInfo[static_cast<std::size_t>(_playerIndex)].raceProgress;
}

std::vector<float> RaceInfoProvider::GetBotsProgress() const {
    std::vector<float> progress;
    for (std::size_t index = 0; index < _raceInfo.size(); ++index) {
        // The values come out in standings order, not spawn order, so one slot of the result can
        // belong to different bots from one update to the next. A bot that is gone still
        // contributes its last progress.
        if (static_cast<int>(index) != _playerIndex) {
            progress.push_back(_raceInfo[index].raceProgress);
        }
    }
    return progress;
}

int RaceInfoProvider::GetPlayerRacePosition() const {
    if (_playerIndex < 0) {
        // Nobody to race against yet: alone in front.
        return 1;
    }
    const int position = _raceInfo[static_cast<std::size_t>(_playerIndex)].racePosition;
    // A player still running at index 2 is reported as 3; once finished, the stored place is
    // returned whatever the index.
    return position == CharacterController::kNotFinished ? _playerIndex + 1 : position;
}

// A racer these standings don't hold ranks last.
int RaceInfoProvider::GetRacePosition(const CharacterController& racer) const {
    for (std::size_t index = 0; index < _raceInfo.size(); ++index) {
        if (_raceInfo[index].character.Get() == &racer) {
            const int position = _raceInfo[index].racePosition;
            return position == CharacterController::kNotFinished ? static_cast<int>(index) + 1
                                                                 : position;
        }
    }
    return GetAmountOfRaceParticipants();
}

float RaceInfoProvider::GetPlayerPosition() const {
    const CharacterController* racer = player();
    return racer ? racer->transform().position().z : 0.0f;
}

int RaceInfoProvider::GetAmountOfRaceParticipants() const {
    return static_cast<int>(_raceInfo.size());
}

// Hands each live entry to keep together with its index, best first. Entries whose character is
// gone are dropped before keep is called, so a filter may dereference entry.character. They still
// take up an index, so a range of three places can yield fewer than three characters.
template <class Keep>
std::vector<CharacterController*> RaceInfoProvider::CharactersWhere(Keep keep) const {
    std::vector<CharacterController*> characters;
    for (std::size_t index = 0; index < _raceInfo.size(); ++index) {
        CharacterController* character = _raceInfo[index].character.Get();
        if (character && keep(static_cast<int>(index), _raceInfo[index])) {
            characters.push_back(character);
        }
    }
    return characters;
}

std::vector<CharacterController*> RaceInfoProvider::GetAllParticipantsExcept(
    const CharacterController& chosen) const {
    return CharactersWhere([&chosen](int, const RacePariticipantInfo& entry) {
        return entry.character.Get() != &chosen;
    });
}

std::vector<CharacterController*> RaceInfoProvider::GetFirstThreePlayersOrderedByPositionInRace()
    const {
    return CharactersWhere([](int index, const RacePariticipantInfo&) { return index < 3; });
}

std::vector<CharacterController*> RaceInfoProvider::GetBotsBehindPlayer(int amount) const {
    // An amount equal to the number of racers or above gives an empty list, not a shortened one:
    // with 4 racers, 3 is the largest amount that can return bots.
    if (amount >= GetAmountOfRaceParticipants() || _playerIndex < 0) {
        return {};
    }
    // Fewer than `amount` behind the player: those there are.
    const int first = _playerIndex + 1;
    // With the player at index 1 and an amount of 2, indices 2 and 3 pass. The walk ends with the
    // list, so no upper bound is needed here.
    return CharactersWhere([first, amount](int index, const RacePariticipantInfo&) {
        return index >= first && index < first + amount;
    });
}

std::vector<CharacterController*> RaceInfoProvider::GetClosestBotsToPlayerWithDistanceLimit(
    float distance) const {
    const float playerZ = GetPlayerPosition();
    // Distance counts along z only and in both directions, so bots ahead qualify as well as bots
    // behind, whatever their lane. The result keeps standings order and is not sorted by nearness.
    return CharactersWhere([&](int, const RacePariticipantInfo& entry) {
        return !entry.isPlayer &&
               std::abs(entry.character->transform().position().z - playerZ) <= distance;
    });
}

}  // namespace brickfall
