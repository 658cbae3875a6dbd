#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace brickfall {

class GameObject;
class OtherSettingsBase;

// What a racer's death leaves for a revive to undo, a fall into a hole (and which one) or a
// knock-down, with the racer's OnDead event; and where a racer comes back after a hole.
class RacerRevival {
public:
    using DeadHandler = std::function<void()>;

    static constexpr const char* kPlayerTag = "Player";
    // A racer revived from an offer comes back this far above and beyond its hole.
    static constexpr glm::vec3 kRevivedHoleOffset{0.0f, 5.0f, 2.5f};
    // The player's knock-downs and holes wait for a revive offer when the A/B test says so
    // (from level 4 on).
    static bool IsReviveMode(const GameObject& racer);
    // Where a racer at `racer` that fell into the hole at `hole` comes back: on its own lane,
    // at the hole's height and track position moved by spawnDistanceFromHoles, or by
    // kRevivedHoleOffset when the player took a revive offer.
    static glm::vec3 PutBackPosition(const glm::vec3& racer, const glm::vec3& hole,
                                     bool fromReviveOffer, const OtherSettingsBase& settings);

    // The racer waits for a revive after falling into `hole`; raises OnDead.
    void DiedInHole(Collider& hole);
    // The racer waits for a revive lying knocked down; raises OnDead.
    void DiedKnockedDown();
    bool deadFromHole() const { return _deadFromHole; }
    // Between a death and its revive (or the level's reset).
    bool waitingForRevive() const { return _waitingForRevive; }
    void Revived() { _waitingForRevive = false; }
    // None once the hole is gone.
    Collider* lastHole() const { return _lastHole.Get(); }

    int SubscribeOnDead(DeadHandler handler);
    void UnsubscribeOnDead(int subscription);

private:
    struct DeadSubscription {
        int id;
        DeadHandler handler;
    };

    void RaiseOnDead() const;

    Ref<Collider> _lastHole;
    bool _deadFromHole = false;
    bool _waitingForRevive = false;
    std::vector<DeadSubscription> _onDead;
    int _nextDeadSubscription = 1;
};

}  // namespace brickfall
