#include "characters/RacerRevival.h"

#include "data/player/PlayerDataSystem.h"
#include "data/settings/OtherSettingsBase.h"
#include "engine/core/GameObject.h"
#include "framework/ServiceLocator.h"

namespace brickfall {

bool RacerRevival::IsReviveMode(const GameObject& racer) {
    if (!racer.CompareTag(kPlayerTag)) {
        return false;
    }
    const auto* players = ServiceLocator::GetSystem<PlayerDataSystem>(racer.engine());
    return players && players->PlayerDataBase().Level > kLastLevelWithoutRevive;
}

glm::vec3 RacerRevival::PutBackPosition(const glm::vec3& racer, const glm::vec3& hole,
                                        bool fromReviveOffer, const OtherSettingsBase& settings) {
    const glm::vec3 offset = fromReviveOffer ? kRevivedHoleOffset : settings.spawnDistanceFromHoles;
    const glm::vec3 target = hole + offset;
    return {racer.x, target.y, target.z};
}

void RacerRevival::DiedInHole(Collider& hole) {
    _deadFromHole = true;
    _lastHole = Ref<Collider>(hole);
    RaiseOnDead();
}

void RacerRevival::DiedKnockedDown() {
    _deadFromHole = false;
    RaiseOnDead();
}

int RacerRevival::SubscribeOnDead(DeadHandler handler) {
    _onDead.push_back({_nextDeadSubscription, std::move(handler)});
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
    for (const DeadSubscription& entry : handlers) {
        entry.handler();
    }
}

}  // namespace brickfall
