/*
 * Turns Bullet's contact manifolds into enter, stay and exit calls. Collect moves the last
 * contacts into _previous and fills _current with one contact for each touching pair of colliders,
 * even if several manifolds join them. Report then compares the two sets by pair key and tells
 * both sides, so it needs a Collect before it. EndContactsOf ends a single collider's contacts
 * outside that cycle, and the ended flag keeps the next Report from telling those exits again.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {
namespace {

// Points farther apart than this are near misses Bullet keeps for later steps.
constexpr float kTouchDistance = 0.01f;

bool Before(ObjectId a, ObjectId b) {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

template <class Call>
void Notify(const std::vector<Collider::Listener>& listeners, const Call& call) {
    for (const Collider::Listener& listener : listeners) {
        // Checked right before each call, because an earlier listener may have destroyed or
        // disabled this one; the copied list would not show it.
        if (listener.behaviour && listener.behaviour->isActiveAndEnabled()) {
            call(*listener.hears);
        }
    }
}

void Flip(std::vector<ContactPoint>& points) {
    for (ContactPoint& point : points) {
        point.normal = -point.normal;
        std::swap(point.thisCollider, point.otherCollider);
    }
}

// Counts a telling in and out, so a nested one takes the next buffers.
class Nesting {
public:
    explicit Nesting(std::size_t& depth) : _depth(++depth) {}
    ~Nesting() { --_depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    std::size_t& _depth;
};

}  // namespace

std::size_t ContactTracker::PairKeyHash::operator()(const PairKey& key) const {
    const auto pack = [](ObjectId id) {
        return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
    };
    // Multiplying one id first keeps simple pairs apart: under a plain xor, indices 1 and 2 would
    // hash like 5 and 6, both giving 3.
    return std::hash<std::uint64_t>()(pack(key.first) * 0x9e3779b97f4a7c15ull ^ pack(key.second));
}

ContactTracker::Contact& ContactTracker::Contacts::Add() {
    // Slots past the count are left over from earlier steps and used again, so their point lists
    // keep their memory.
    if (count == list.size()) {
        list.emplace_back();
    }
    Contact& contact = list[count++];
    contact.points.clear();
    contact.ended = false;
    return contact;
}

// Puts the smaller id first, so a pair has one key whichever collider Bullet lists first.
ContactTracker::PairKey ContactTracker::KeyOf(ObjectId a, ObjectId b) {
    return Before(a, b) ? PairKey{a, b} : PairKey{b, a};
}

ContactTracker::Contact& ContactTracker::ContactFor(Collider& a, const PhysicsBody& bodyA,
                                                    Collider& b, const PhysicsBody& bodyB,
                                                    bool& swapped) {
    const PairKey key = KeyOf(a.Id(), b.Id());
    const auto found = _currentIndex.find(key);
    if (found != _currentIndex.end()) {
        Contact& contact = _current.list[found->second];
        swapped = contact.first.Id() != a.Id();
        return contact;
    }
    // The first of a pair is the one met first, so notices come in the same order each run.
    swapped = false;
    // Has to come before Add, which raises the count: the old count is the new contact's position.
    _currentIndex.emplace(key, _current.count);
    Contact& contact = _current.Add();
    contact.first = &a;
    contact.second = &b;
    contact.firstBody = bodyA.attachedBody();
    contact.secondBody = bodyB.attachedBody();
    // Kind, bodies and velocity are recorded when the pair is first met in a step. An exit told
    // later uses these values, so a pair that entered as a trigger also leaves as one if the flag
    // changes after its last contact.
    contact.trigger = a.isTrigger() || b.isTrigger();
    contact.relativeVelocity = bodyA.velocity() - bodyB.velocity();
    return contact;
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    // Contacts and index must swap together, since the index holds positions in its own list. The
    // old buffers are then emptied and filled again.
    std::swap(_previous, _current);
    _previousIndex.swap(_currentIndex);
    _current.count = 0;
    _currentIndex.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const PhysicsBody* bodyA = PhysicsBody::Of(manifold->getBody0());
        const PhysicsBody* bodyB = PhysicsBody::Of(manifold->getBody1());
        if (!bodyA || !bodyB) {
            continue;
        }
        // The points of a manifold mostly lie between the same two colliders: a run of them
        // looks its pair up once.
        std::optional<std::pair<int, int>> lastShapes;
        Contact* last = nullptr;
        bool swapped = false;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // A pair with only such points gets no contact, so its exit is told even while Bullet
            // still keeps the manifold.
            if (point.getDistance() > kTouchDistance) {
                continue;
            }
            const std::pair shapes(point.m_index0, point.m_index1);
            if (shapes != lastShapes) {  // unequal when empty
                lastShapes = shapes;
                Collider* a = bodyA->ColliderAt(point.m_index0);
                Collider* b = bodyB->ColliderAt(point.m_index1);
                const bool touching = a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled();
                // Null makes the rest of the run skip its points when either collider is gone or
                // inactive.
                last = touching ? &ContactFor(*a, *bodyA, *b, *bodyB, swapped) : nullptr;
            }
            if (!last) {
                continue;
            }
            Contact& contact = *last;
            // Bullet's normal points from B to A: away from the other, as A sees it.
            const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            ContactPoint seen;
            // Taken on the second collider's surface, whichever side Bullet lists first.
            seen.point = ToGlm(swapped ? point.m_positionWorldOnA : point.m_positionWorldOnB);
            seen.normal = swapped ? -normal : normal;
            seen.separation = point.getDistance();
            seen.thisCollider = contact.first;
            seen.otherCollider = contact.second;
            contact.points.push_back(seen);
        }
    }
}

// Sorts every contact into enter, stay or exit before the first listener runs, so what a listener
// does cannot change the phase of a later notice. Triggers are delivered first, then collisions.
void ContactTracker::Report() {
    std::vector<Notice>& notices = _notices;
    notices.clear();
    for (const Contact& contact : _current.live()) {
        const PairKey key = KeyOf(contact.first.Id(), contact.second.Id());
        const bool known = _previousIndex.count(key) > 0;
        notices.push_back({known ? Phase::Stay : Phase::Enter, &contact});
    }
    for (const Contact& contact : _previous.live()) {
        const PairKey key = KeyOf(contact.first.Id(), contact.second.Id());
        // An ended contact has already told its exit through EndContactsOf.
        if (!contact.ended && _currentIndex.count(key) == 0) {
            notices.push_back({Phase::Exit, &contact});
        }
    }
    for (const bool triggers : {true, false}) {
        for (const Notice& notice : notices) {
            if (notice.contact->trigger == triggers) {
                Deliver(notice);
            }
        }
    }
}

void ContactTracker::EndContactsOf(Collider& collider) {
    for (Contact& contact : _current.live()) {
        const bool isFirst = contact.first.Id() == collider.Id();
        if (contact.ended || (!isFirst && contact.second.Id() != collider.Id())) {
            continue;
        }
        // Set before telling, so a listener that ends contacts in turn does not cause a second
        // exit for this pair.
        contact.ended = true;
        Tell(Phase::Exit, contact, isFirst);  // only the partner hears it
    }
}

void ContactTracker::Deliver(const Notice& notice) const {
    Tell(notice.phase, *notice.contact, false);
    Tell(notice.phase, *notice.contact, true);
}

void ContactTracker::Tell(Phase phase, const Contact& contact, bool toSecond) const {
    // Looked up anew for each side: telling the first side may have destroyed either collider, and
    // then the second side hears nothing.
    Collider* self = (toSecond ? contact.second : contact.first).Get();
    const Ref<Collider>& other = toSecond ? contact.first : contact.second;
    Collider* otherCollider = other.Get();
    if (!self || !otherCollider) {
        return;
    }
    // Most colliders (a limb's, say) hear nothing: no copy of an empty list for them.
    if (self->listeners().empty()) {
        return;
    }
    if (_tellingDepth == _tellings.size()) {
        _tellings.push_back(std::make_unique<Telling>());
    }
    // Picked before Nesting raises the depth. A callback that leads to another telling gets the
    // next buffers, so the list and collision in use here are not overwritten, and the pointers
    // keep this one in place while _tellings grows.
    Telling& telling = *_tellings[_tellingDepth];
    const Nesting nesting(_tellingDepth);
    // Copied: a listener may add or remove components and so refresh the collider's list.
    telling.listeners = self->listeners();
    const std::vector<Collider::Listener>& listeners = telling.listeners;
    if (contact.trigger) {
        Notify(listeners, [&](CollisionListener& listener) {
            if (phase == Phase::Enter) {
                listener.OnTriggerEnter(*otherCollider);
            } else if (phase == Phase::Stay) {
                listener.OnTriggerStay(*otherCollider);
            } else {
                listener.OnTriggerExit(*otherCollider);
            }
        });
        return;
    }
    Collision& collision = telling.collision;
    collision.collider = other;
    collision.gameObject = &otherCollider->gameObject();
    // The other side's body: the second collider is told of the first one's body, and the reverse.
    collision.rigidbody = toSecond ? contact.firstBody : contact.secondBody;
    collision.contacts.clear();
    if (phase != Phase::Exit) {  // parted bodies have no points
        collision.contacts.assign(contact.points.begin(), contact.points.end());
        if (toSecond) {
            // Only the copy is turned round; the contact keeps its points as the first side sees
            // them.
            Flip(collision.contacts);
        }
    }
    // Stored as first minus second, so the second side needs the opposite sign.
    collision.relativeVelocity = toSecond ? -contact.relativeVelocity : contact.relativeVelocity;
    Notify(listeners, [&](CollisionListener& listener) {
        if (phase == Phase::Enter) {
            listener.OnCollisionEnter(collision);
        } else if (phase == Phase::Stay) {
            listener.OnCollisionStay(collision);
        } else {
            listener.OnCollisionExit(collision);
        }
    });
}

}  // namespace brickfall
