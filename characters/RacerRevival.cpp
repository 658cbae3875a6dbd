/*
 * Records how a racer died and tells subscribers that it did. Each death sets its cause and the
 * waiting flag before raising the event, so a handler that asks gets the new state. The position
 * after a hole is computed separately, from its arguments alone.
 */
#include "characters/RacerRevival.h"

#include "data/abtest/ABTestManager.h"
#include "data/settings/OtherSettingsBase.h"
#include "engine/core/GameObject.h"

namespace brickfall {

bool RacerRevival::IsReviveMode(const GameObject& racer) {
    // The tag is tested first, so opponents never wait for a revive, whatever the A/B test says.
    return racer.CompareTag(kPlayerTag) && ABTestManager::IsReviveForRV(racer.engine());
}

glm::vec3 RacerRevival::PutBackPosition(const glm::vec3& racer, const glm::vec3& hole,
                                        bool fromReviveOffer, const OtherSettingsBase& settings) {
    const glm::vec3 offset = fromReviveOffer ? kRevivedHoleOffset : settings.spawnDistanceFromHoles;
    const glm::vec3 target = hole + offset;
    // With the revive offset, a racer at x 1.5 and a hole at (0, -2, 50) give (1.5, 3, 52.5); the
    // offset's x plays no part.
    return {racer.x, target.y, target.z};
}

void RacerRevival::DiedInHole(Collider& hole) {
    _deadFromHole = true;
    _waitingForRevive = true;
    _lastHole = Ref<Collider>(hole);
    RaiseOnDead();
}

void RacerRevival::DiedKnockedDown() {
    // The last hole may still be stored from an earlier death; this flag is what keeps a revive
    // from using it.
    _deadFromHole = false;
    _waitingForRevive = true;
    RaiseOnDead();
}

int RacerRevival::SubscribeOnDead(DeadHandler handler) {
    _onDead.push_back({_nextDeadSubscription, std::move(handler)});
    // Ids count up from 1 and are not handed out again after an unsubscribe.
    return _nextDeadSubscription++;
}

void RacerRevival::UnsubscribeOnDead(int subscription) {
    std::erase_if(_onDead, [subscription](const DeadSubscription& entry) {
        return entry.id == subscription;
    });
}

void RacerRevival::RaiseOnDead() const {
    // A handler may unsubscribe while we walk the list.
    const std::vector<DeadSubscription> handlers = _onDead;
    // Because the copy is walked, a handler removed during the walk is still called this once, and
    // one added waits for the next death.
    for (const DeadSubscription& entry : handlers) {
        entry.handler();
    }
}

}  // namespace brickfall
