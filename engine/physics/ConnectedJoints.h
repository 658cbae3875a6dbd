#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

class btRigidBody;
class btTypedConstraint;

namespace brickfall {

class Joint;

// The joints in the physics world, in the order they were connected, found by constraint
// and by body in constant time so tearing down a level of many joints stays linear.
class ConnectedJoints {
public:
    struct Entry {
        btTypedConstraint* constraint;
        Ref<Joint> joint;
        float breakLimit;  // the smaller of break force and break torque
        bool breakable;    // has a dynamic end
    };

    void Add(const Entry& entry);
    // Does nothing for a constraint that is not connected.
    void Remove(const btTypedConstraint& constraint);
    // Joints touching the body, in connection order.
    std::vector<Ref<Joint>> JointsOf(const btRigidBody& body) const;
    // The body is going away: drops its (empty) list. Lists of bodies that only left the
    // world are kept, so a body that comes and goes does not make its list again each time.
    void ForgetBody(const btRigidBody& body) { _byBody.erase(&body); }

    // Visits every entry in connection order; the visit must not add or remove entries.
    template <class F>
    void ForEach(F&& visit) const {
        for (const Entry& entry : _entries) {
            if (entry.constraint) {
                visit(entry);
            }
        }
    }

private:
    void Index(const btRigidBody& body, const btTypedConstraint& constraint);
    void Unindex(const btRigidBody& body, const btTypedConstraint& constraint);
    void CompactIfSparse();

    // Removed entries leave a gap (null constraint) until the list is compacted.
    std::vector<Entry> _entries;
    std::size_t _gaps = 0;
    std::unordered_map<const btTypedConstraint*, std::size_t> _slots;
    std::unordered_map<const btRigidBody*, std::vector<const btTypedConstraint*>> _byBody;
};

}  // namespace brickfall
