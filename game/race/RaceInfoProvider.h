#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "characters/CharacterController.h"
#include "characters/RaceInfo.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

// The standings: each frame of the race every racer's progress toward the finish line and
// the order they run in, best first; and what the display, the player and the bots ask of it.
class RaceInfoProvider : public Behaviour, public RaceInfo {
public:
    struct RacePariticipantInfo {
        Ref<CharacterController> character;
        bool isPlayer = false;
        int racePosition = CharacterController::kNotFinished;
        float raceProgress = 0.0f;
    };

    // Once per level launch: the player, the bots in spawn order, where the finish line lies.
    void Setup(CharacterController& player, const std::vector<CharacterController*>& bots,
               const glm::vec3& finishLinePos);
    void UpdateInfo();

    float GetPlayerProgress() const;
    std::vector<float> GetBotsProgress() const;
    int GetPlayerRacePosition() const override;
    // The player's world z; 0 before any setup.
    float GetPlayerPosition() const override;
    int GetAmountOfRaceParticipants() const override;
    int GetRacePosition(const CharacterController& racer) const override;
    std::vector<CharacterController*> GetAllParticipantsExcept(
        const CharacterController& chosen) const override;
    std::vector<CharacterController*> GetFirstThreePlayersOrderedByPositionInRace() const;
    std::vector<CharacterController*> GetBotsBehindPlayer(int amount) const;
    std::vector<CharacterController*> GetClosestBotsToPlayerWithDistanceLimit(float distance) const;

    const std::vector<RacePariticipantInfo>& raceInfo() const { return _raceInfo; }
    bool IsPlayer(const CharacterController& character) const;

    static void Describe(TypeBuilder<RaceInfoProvider>& /*type*/) {}

private:
    float ProgressOf(const CharacterController& character) const;
    const CharacterController* player() const;
    // The live characters of these standings entries, in order.
    template <class Keep>
    std::vector<CharacterController*> CharactersWhere(Keep keep) const;

    std::vector<RacePariticipantInfo> _raceInfo;
    int _playerIndex = -1;
    glm::vec3 _finishLinePos{0.0f};
};

}  // namespace brickfall
