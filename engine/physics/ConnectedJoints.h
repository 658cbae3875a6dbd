#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

class btRigidBody;
class btTypedConstraint;

namespace brickfall {

class Joint;

// The joints in the physics world, in the order they were connected, found by constraint
// and by body in constant time so tearing down a level of many joints stays linear. Each
// constraint keeps its place here in its user id and each body the place of its list in
// its second user index (nothing else here uses either), so a pooled building's dozens of
// joints come and go without a hash look-up or an allocation.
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
    void Remove(btTypedConstraint& constraint);
    // Joints touching the body, in connection order, into `joints` (cleared first).
    void JointsOf(const btRigidBody& body, std::vector<Ref<Joint>>& joints);
    // The body is going away: frees its (empty) list. Lists of bodies that only left the
    // world are kept, so a body that comes and goes does not make its list again each time.
    void ForgetBody(btRigidBody& body);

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
    using List = std::vector<btTypedConstraint*>;

    bool Holds(const btTypedConstraint& constraint) const;
    // The body's list, or none.
    List* ListOf(const btRigidBody& body);
    void Index(btRigidBody& body, btTypedConstraint& constraint);
    void Unindex(const btRigidBody& body, const btTypedConstraint& constraint);
    void CompactIfSparse();

    // Removed entries leave a gap (null constraint) until the list is compacted.
    std::vector<Entry> _entries;
    std::size_t _gaps = 0;
    std::vector<List> _lists;
    std::vector<int> _freeLists;
    // Kept so finding a body's joints allocates nothing.
    std::vector<btTypedConstraint*> _sorted;
};

}  // namespace brickfall
