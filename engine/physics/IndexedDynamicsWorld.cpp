#include "engine/physics/IndexedDynamicsWorld.h"

namespace brickfall {

void IndexedDynamicsWorld::addConstraint(btTypedConstraint* constraint,
                                         bool disableCollisionsBetweenLinkedBodies) {
    _slots[constraint] = m_constraints.size();
    btDiscreteDynamicsWorld::addConstraint(constraint, disableCollisionsBetweenLinkedBodies);
}

void IndexedDynamicsWorld::updateAabbs() {
    for (int index = 0; index < m_collisionObjects.size(); ++index) {
        btCollisionObject* object = m_collisionObjects[index];
        if (object->isActive() && !object->isStaticObject()) {
            updateSingleAabb(object);
        }
    }
}

void IndexedDynamicsWorld::removeConstraint(btTypedConstraint* constraint) {
    const auto slot = _slots.find(constraint);
    if (slot != _slots.end()) {
        const int index = slot->second;
        const int last = m_constraints.size() - 1;
        _slots.erase(slot);
        if (index != last) {
            m_constraints.swap(index, last);
            _slots[m_constraints[index]] = index;
        }
        m_constraints.pop_back();
    }
    constraint->getRigidBodyA().removeConstraintRef(constraint);
    constraint->getRigidBodyB().removeConstraintRef(constraint);
}

}  // namespace brickfall
