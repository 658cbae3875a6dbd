#include "engine/physics/ConnectedJoints.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace brickfall {

void ConnectedJoints::Add(const Entry& entry) {
    _slots[entry.constraint] = _entries.size();
    _entries.push_back(entry);
    Index(entry.constraint->getRigidBodyA(), *entry.constraint);
    Index(entry.constraint->getRigidBodyB(), *entry.constraint);
}

void ConnectedJoints::Remove(const btTypedConstraint& constraint) {
    const auto slot = _slots.find(&constraint);
    if (slot == _slots.end()) {
        return;
    }
    Unindex(constraint.getRigidBodyA(), constraint);
    Unindex(constraint.getRigidBodyB(), constraint);
    _entries[slot->second] = Entry{nullptr, nullptr, 0.0f, false};
    _slots.erase(slot);
    ++_gaps;
    CompactIfSparse();
}

std::vector<Ref<Joint>> ConnectedJoints::JointsOf(const btRigidBody& body) const {
    const auto found = _byBody.find(&body);
    if (found == _byBody.end() || found->second.empty()) {
        return {};
    }
    std::vector<std::size_t> slots;
    slots.reserve(found->second.size());
    for (const btTypedConstraint* constraint : found->second) {
        slots.push_back(_slots.at(constraint));
    }
    std::sort(slots.begin(), slots.end());
    std::vector<Ref<Joint>> joints;
    joints.reserve(slots.size());
    for (std::size_t slot : slots) {
        joints.push_back(_entries[slot].joint);
    }
    return joints;
}

// The shared world anchor is an end of every joint to the world: it is never removed, and
// indexing it would make each removal scan all of those joints.
void ConnectedJoints::Index(const btRigidBody& body, const btTypedConstraint& constraint) {
    if (&body != &btTypedConstraint::getFixedBody()) {
        _byBody[&body].push_back(&constraint);
    }
}

void ConnectedJoints::Unindex(const btRigidBody& body, const btTypedConstraint& constraint) {
    const auto found = _byBody.find(&body);
    if (found == _byBody.end()) {
        return;
    }
    std::erase(found->second, &constraint);
}

// Compacting once the gaps outnumber the entries keeps removal constant on average.
void ConnectedJoints::CompactIfSparse() {
    if (_gaps * 2 <= _entries.size()) {
        return;
    }
    std::erase_if(_entries, [](const Entry& entry) { return entry.constraint == nullptr; });
    _gaps = 0;
    for (std::size_t slot = 0; slot < _entries.size(); ++slot) {
        _slots[_entries[slot].constraint] = slot;
    }
}

}  // namespace brickfall
