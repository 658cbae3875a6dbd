/*
 * Keeps the connected constraints in one list of slots and, for each body, a list of the
 * constraints touching it. Add writes the slot into the constraint and enters it under both
 * bodies; Remove undoes this and leaves a gap until there are enough gaps to compact. The ids
 * stored in the Bullet objects must match these lists, so compacting rewrites the ids of the
 * entries it moves.
 */
#include "engine/physics/ConnectedJoints.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace brickfall {
namespace {

constexpr int kNone = -1;

int SlotOf(const btTypedConstraint& constraint) {
    return constraint.getUserConstraintId();
}

}  // namespace

// Compares the stored pointer as well as the range, so an id that does not lead back to this very
// constraint is not taken for a slot.
bool ConnectedJoints::Holds(const btTypedConstraint& constraint) const {
    const int slot = SlotOf(constraint);
    return slot >= 0 && static_cast<std::size_t>(slot) < _entries.size() &&
           _entries[static_cast<std::size_t>(slot)].constraint == &constraint;
}

void ConnectedJoints::Add(const Entry& entry) {
    entry.constraint->setUserConstraintId(static_cast<int>(_entries.size()));
    _entries.push_back(entry);
    Index(entry.constraint->getRigidBodyA(), *entry.constraint);
    Index(entry.constraint->getRigidBodyB(), *entry.constraint);
}

void ConnectedJoints::Remove(btTypedConstraint& constraint) {
    if (!Holds(constraint)) {
        return;
    }
    Unindex(constraint.getRigidBodyA(), constraint);
    Unindex(constraint.getRigidBodyB(), constraint);
    // The slot is emptied in place, so the ids of the other constraints stay right.
    _entries[static_cast<std::size_t>(SlotOf(constraint))] = Entry{nullptr, nullptr, 0.0f, false};
    constraint.setUserConstraintId(kNone);
    ++_gaps;
    CompactIfSparse();
}

void ConnectedJoints::JointsOf(const btRigidBody& body, std::vector<Ref<Joint>>& joints) {
    joints.clear();
    const List* list = ListOf(body);
    if (!list || list->empty()) {
        return;
    }
    // Slots grow with each Add and compacting keeps their order, so sorting by slot gives
    // connection order.
    _sorted.assign(list->begin(), list->end());
    std::sort(_sorted.begin(), _sorted.end(),
              [](const btTypedConstraint* a, const btTypedConstraint* b) {
                  return SlotOf(*a) < SlotOf(*b);
              });
    for (const btTypedConstraint* constraint : _sorted) {
        joints.push_back(_entries[static_cast<std::size_t>(SlotOf(*constraint))].joint);
    }
}

void ConnectedJoints::ForgetBody(btRigidBody& body) {
    const int list = body.getUserIndex2();
    if (list == kNone) {
        return;
    }
    _lists[static_cast<std::size_t>(list)].clear();
    // The cleared list keeps its capacity for the next body that takes it over.
    _freeLists.push_back(list);
    body.setUserIndex2(kNone);
}

ConnectedJoints::List* ConnectedJoints::ListOf(const btRigidBody& body) {
    const int list = body.getUserIndex2();
    return list == kNone ? nullptr : &_lists[static_cast<std::size_t>(list)];
}

// The shared world anchor is an end of every joint to the world: it is never removed, and
// indexing it would make each removal scan all of those joints.
void ConnectedJoints::Index(btRigidBody& body, btTypedConstraint& constraint) {
    if (&body == &btTypedConstraint::getFixedBody()) {
        return;
    }
    if (body.getUserIndex2() == kNone) {
        if (_freeLists.empty()) {
            body.setUserIndex2(static_cast<int>(_lists.size()));
            _lists.emplace_back();
        } else {
            body.setUserIndex2(_freeLists.back());
            _freeLists.pop_back();
        }
    }
    ListOf(body)->push_back(&constraint);
}

void ConnectedJoints::Unindex(const btRigidBody& body, const btTypedConstraint& constraint) {
    // Index gives the world anchor no list, so that end is passed over here.
    if (List* list = ListOf(body)) {
        std::erase(*list, &constraint);
    }
}

// Compacting once the gaps outnumber the entries keeps removal constant on average.
void ConnectedJoints::CompactIfSparse() {
    // With 10 slots, 5 gaps may stay (10 <= 10); the sixth compacts the list to 4 entries.
    if (_gaps * 2 <= _entries.size()) {
        return;
    }
    std::erase_if(_entries, [](const Entry& entry) { return entry.constraint == nullptr; });
    _gaps = 0;
    for (std::size_t slot = 0; slot < _entries.size(); ++slot) {
        _entries[slot].constraint->setUserConstraintId(static_cast<int>(slot));
    }
}

}  // namespace brickfall
