#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <functional>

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

glm::vec3 VelocityOf(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    return body ? body->velocity() : glm::vec3(0.0f);
}

// Behaviours that hear about `collider`: on its object and on its rigid body's object.
std::vector<Ref<Behaviour>> ListenersOf(const Collider& collider) {
    std::vector<Ref<Behaviour>> listeners;
    auto gather = [&](const GameObject& object) {
        for (Behaviour* behaviour : object.GetComponents<Behaviour>()) {
            if (dynamic_cast<CollisionListener*>(behaviour)) {
                listeners.emplace_back(behaviour);
            }
        }
    };
    gather(collider.gameObject());
    const Rigidbody* body = collider.attachedRigidbody();
    if (body && &body->gameObject() != &collider.gameObject()) {
        gather(body->gameObject());
    }
    return listeners;
}

void Notify(const Collider& receiver, const std::function<void(CollisionListener&)>& call) {
    for (const Ref<Behaviour>& behaviour : ListenersOf(receiver)) {
        if (behaviour && behaviour->isActiveAndEnabled()) {
            call(*dynamic_cast<CollisionListener*>(behaviour.Get()));
        }
    }
}

Collision RecordFor(const Ref<Collider>& other, std::vector<ContactPoint> points,
                    const glm::vec3& relativeVelocity) {
    Collision collision;
    collision.collider = other;
    if (Collider* live = other.Get()) {
        collision.gameObject = &live->gameObject();
        collision.rigidbody = live->attachedRigidbody();
    }
    collision.contacts = std::move(points);
    collision.relativeVelocity = relativeVelocity;
    return collision;
}

std::vector<ContactPoint> Flipped(const std::vector<ContactPoint>& points) {
    std::vector<ContactPoint> flipped = points;
    for (ContactPoint& point : flipped) {
        point.normal = -point.normal;
        std::swap(point.thisCollider, point.otherCollider);
    }
    return flipped;
}

}  // namespace

std::size_t ContactTracker::PairKeyHash::operator()(const PairKey& key) const {
    const auto pack = [](ObjectId id) {
        return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
    };
    return std::hash<std::uint64_t>()(pack(key.first) * 0x9e3779b97f4a7c15ull ^ pack(key.second));
}

ContactTracker::Contact& ContactTracker::ContactFor(Collider& a, Collider& b, bool& swapped) {
    swapped = Before(b.Id(), a.Id());
    Collider& first = swapped ? b : a;
    Collider& second = swapped ? a : b;
    const PairKey key{first.Id(), second.Id()};
    const auto found = _currentIndex.find(key);
    if (found != _currentIndex.end()) {
        return _current[found->second];
    }
    _currentIndex.emplace(key, _current.size());
    Contact& contact = _current.emplace_back();
    contact.first = &first;
    contact.second = &second;
    contact.trigger = first.isTrigger() || second.isTrigger();
    contact.relativeVelocity = VelocityOf(first) - VelocityOf(second);
    return contact;
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    _previous = std::move(_current);
    _previousIndex = std::move(_currentIndex);
    _current.clear();
    _currentIndex.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const auto* bodyA = static_cast<const PhysicsBody*>(manifold->getBody0()->getUserPointer());
        const auto* bodyB = static_cast<const PhysicsBody*>(manifold->getBody1()->getUserPointer());
        if (!bodyA || !bodyB) {
            continue;
        }
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > kTouchDistance) {
                continue;
            }
            Collider* a = bodyA->ColliderAt(point.m_index0);
            Collider* b = bodyB->ColliderAt(point.m_index1);
            if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) {
                continue;
            }
            bool swapped = false;
            Contact& contact = ContactFor(*a, *b, swapped);
            // Bullet's normal points from B to A: away from the other, as A sees it.
            const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            ContactPoint seen;
            seen.point = ToGlm(swapped ? point.m_positionWorldOnA : point.m_positionWorldOnB);
            seen.normal = swapped ? -normal : normal;
            seen.separation = point.getDistance();
            seen.thisCollider = contact.first;
            seen.otherCollider = contact.second;
            contact.points.push_back(seen);
        }
    }
}

void ContactTracker::Report() {
    std::vector<Notice> notices;
    for (const Contact& contact : _current) {
        const PairKey key{contact.first.Id(), contact.second.Id()};
        const bool known = _previousIndex.count(key) > 0;
        notices.push_back({known ? Phase::Stay : Phase::Enter, contact});
    }
    for (const Contact& contact : _previous) {
        const PairKey key{contact.first.Id(), contact.second.Id()};
        if (!contact.ended && _currentIndex.count(key) == 0) {
            Contact ended = contact;
            ended.points.clear();
            notices.push_back({Phase::Exit, std::move(ended)});
        }
    }
    for (const bool triggers : {true, false}) {
        for (const Notice& notice : notices) {
            if (notice.contact.trigger == triggers) {
                Deliver(notice, triggers);
            }
        }
    }
}

void ContactTracker::EndContactsOf(Collider& collider) {
    for (Contact& contact : _current) {
        const bool isFirst = contact.first.Id() == collider.Id();
        if (contact.ended || (!isFirst && contact.second.Id() != collider.Id())) {
            continue;
        }
        contact.ended = true;
        const Ref<Collider>& partner = isFirst ? contact.second : contact.first;
        const glm::vec3 velocity = isFirst ? -contact.relativeVelocity : contact.relativeVelocity;
        Tell(Phase::Exit, contact.trigger, partner, Ref<Collider>(collider), {}, velocity);
    }
}

void ContactTracker::Deliver(const Notice& notice, bool triggers) const {
    const Contact& contact = notice.contact;
    Tell(notice.phase, triggers, contact.first, contact.second, contact.points,
         contact.relativeVelocity);
    Tell(notice.phase, triggers, contact.second, contact.first, Flipped(contact.points),
         -contact.relativeVelocity);
}

void ContactTracker::Tell(Phase phase, bool trigger, const Ref<Collider>& receiver,
                          const Ref<Collider>& other, const std::vector<ContactPoint>& points,
                          const glm::vec3& relativeVelocity) const {
    Collider* self = receiver.Get();
    Collider* otherCollider = other.Get();
    if (!self || !otherCollider) {
        return;
    }
    if (trigger) {
        Notify(*self, [&](CollisionListener& listener) {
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
    const Collision collision = RecordFor(other, points, relativeVelocity);
    Notify(*self, [&](CollisionListener& listener) {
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
