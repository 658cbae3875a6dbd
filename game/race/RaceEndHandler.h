#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "characters/CharacterController.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/race/FinishLine.h"
#include "game/race/RaceInfoProvider.h"
#include "presentation/feedback/HapticController.h"
#include "world/TriggerCollidersActions.h"

namespace brickfall {

class Collider;

// Watches the finish line: each racer crossing it takes the next finishing place; when the
// player crosses, the first three go to the podium, everybody still racing is put in front of
// it, and FinishLevel is raised, once. The trigger is only so high and wide: a racer found
// past it (thrown over it in a knock-down, leaping above it) has crossed all the same, and a
// bot past it that missed its last jump ends its race there.
class RaceEndHandler : public Behaviour {
public:
    // Every racer of the level, the player first: the game manager's list, read at the finish.
    using Characters = std::vector<Ref<CharacterController>>;
    using FinishLevelHandler = std::function<void(RaceEndHandler& sender, Collider& collider)>;

    // Once per level launch, after the racers are placed.
    void Setup(FinishLine& finishLine, HapticController* hapticController,
               std::shared_ptr<const Characters> characters, RaceInfoProvider& raceInfoProvider);
    // Before a relaunch: lets go of the old finish line.
    void Resett();
    // The finish trigger's enter event.
    void OnFinishLevel(TriggerCollidersActions& sender, Collider& collider);

    // FinishLevel: raised once, with the player's collider, when the player finishes.
    // Returns an id for RemoveFinishLevel.
    int AddFinishLevel(FinishLevelHandler handler);
    void RemoveFinishLevel(int id);

    bool levelFinished() const { return _levelFinished; }
    const std::vector<glm::vec3>& podiumPositions() const { return _podiumPositions; }

    static void Describe(TypeBuilder<RaceEndHandler>& /*type*/) {}

protected:
    void FixedUpdate() override;

private:
    // Beyond the trigger's far side by this much, a racer has surely crossed the line.
    static constexpr float kPastTheLine = 1.5f;

    void CrossLineByPosition(CharacterController& racer);
    // The racer of this race that owns the collider, or null.
    CharacterController* RacerOf(Collider& collider) const;
    void TakeToken(CharacterController& racer, bool isPlayer);
    void FinishRace(CharacterController& player, Collider& playerCollider);
    void SendFirstThreeToPodium();
    void PutTheRestInFrontOfPodium();
    void RaiseFinishLevel(Collider& playerCollider);

    std::vector<std::pair<int, FinishLevelHandler>> _finishLevel;
    int _nextListenerId = 1;
    Ref<RaceInfoProvider> _raceInfoProvider;
    int _tokenPos = 1;
    Ref<TriggerCollidersActions> _finishLineCollider;
    bool _levelFinished = false;
    Ref<HapticController> _hapticController;
    std::vector<Ref<Collider>> _finishers;
    std::vector<glm::vec3> _podiumPositions;
    Ref<FinishLine> _finishLine;
    std::shared_ptr<const Characters> _allCharacters = std::make_shared<Characters>();
};

}  // namespace brickfall
