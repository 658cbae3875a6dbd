/*
 * Stores each constraint's list position in the constraint itself, so that removal goes straight
 * to it. Adding writes the position, and removal rewrites it for the one constraint it moves.
 */
#include "engine/physics/IndexedDynamicsWorld.h"

namespace brickfall {

void IndexedDynamicsWorld::addConstraint(btTypedConstraint* constraint,
                                         bool disableCollisionsBetweenLinkedBodies) {
    // Taken before the base class appends, so the size is the slot it will get: with 3 in the
    // list, the new one gets 3.
    constraint->setUserConstraintType(m_constraints.size());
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
    const int index = constraint->getUserConstraintType();
    // A number that no longer points at this constraint leaves the list untouched.
    if (index >= 0 && index < m_constraints.size() && m_constraints[index] == constraint) {
        const int last = m_constraints.size() - 1;
        if (index != last) {
            m_constraints.swap(index, last);
            m_constraints[index]->setUserConstraintType(index);
        }
        m_constraints.pop_back();
        constraint->setUserConstraintType(kNotInWorld);
    }
    constraint->getRigidBodyA().removeConstraintRef(constraint);
    constraint->getRigidBodyB().removeConstraintRef(constraint);
}

}  // namespace brickfall
