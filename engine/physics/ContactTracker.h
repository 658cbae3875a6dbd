#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

class btDispatcher;

namespace brickfall {

class PhysicsBody;
class Rigidbody;

// Turns the contacts of each step into enter, stay and exit notices per pair of colliders.
// A pair that holds a trigger gives trigger notices; any other gives collision notices.
class ContactTracker {
public:
    void Collect(btDispatcher& dispatcher);
    // Trigger notices first, then collision notices; each kind in the order pairs were met.
    void Report();
    // A collider about to be destroyed: its partners hear the exit now, while it still exists.
    void EndContactsOf(Collider& collider);

private:
    struct PairKey {
        ObjectId first;
        ObjectId second;
        friend bool operator==(const PairKey&, const PairKey&) = default;
    };
    struct PairKeyHash {
        std::size_t operator()(const PairKey& key) const;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Contact {
        Ref<Collider> first;
        Ref<Collider> second;
        Ref<Rigidbody> firstBody;
        Ref<Rigidbody> secondBody;
        bool trigger = false;
        // As the first collider sees them.
        std::vector<ContactPoint> points;
        glm::vec3 relativeVelocity{0.0f};
        bool ended = false;  // its exit has been told already
    };
    struct Notice {
        Phase phase;
        const Contact* contact;
    };

    // The contacts of a step: the first `count` of their list. The rest are kept, with their
    // point lists, for the next steps to fill again without allocating.
    struct Contacts {
        std::vector<Contact> list;
        std::size_t count = 0;
        std::span<Contact> live() { return {list.data(), count}; }
        Contact& Add();
    };

    // What one telling copies, kept for the next telling at the same depth: a listener can
    // end contacts from its callback, and so be told again inside the first telling.
    struct Telling {
        std::vector<Collider::Listener> listeners;
        Collision collision;
    };

    static PairKey KeyOf(ObjectId a, ObjectId b);
    Contact& ContactFor(Collider& a, const PhysicsBody& bodyA, Collider& b,
                        const PhysicsBody& bodyB, bool& swapped);
    void Deliver(const Notice& notice) const;
    // Tells the first collider, or the second with the points turned to its view.
    void Tell(Phase phase, const Contact& contact, bool toSecond) const;

    using PairIndex = std::pmr::unordered_map<PairKey, std::size_t, PairKeyHash>;

    // The two steps swap their containers, and the index nodes come back from this pool:
    // the same pairs touch step after step, so a step allocates next to nothing.
    std::pmr::unsynchronized_pool_resource _indexNodes;
    Contacts _current;
    PairIndex _currentIndex{&_indexNodes};
    Contacts _previous;
    PairIndex _previousIndex{&_indexNodes};
    std::vector<Notice> _notices;
    mutable std::vector<std::unique_ptr<Telling>> _tellings;
    mutable std::size_t _tellingDepth = 0;
};

}  // namespace brickfall
