#pragma once

#include <btBulletDynamicsCommon.h>

namespace brickfall {

// The dynamics world with each joint's place in the solver list kept (in the constraint's
// user type, which nothing else here uses), so removing a joint is constant time instead of
// a search through every joint. Removal moves the last joint into the gap, exactly as the
// search-based removal does, so the solver order is the same.
class IndexedDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addConstraint(btTypedConstraint* constraint,
                       bool disableCollisionsBetweenLinkedBodies = false) override;
    void removeConstraint(btTypedConstraint* constraint) override;
    // Bullet refreshes the bounds of every awake object each step, and triggers never sleep
    // (they must see bodies that fall asleep inside them), so a long track paid for all of
    // its triggers every step. Static objects move only when we move them, and the move
    // refreshes their bounds then; here only the others are refreshed.
    void updateAabbs() override;

private:
    static constexpr int kNotInWorld = -1;
};

}  // namespace brickfall
