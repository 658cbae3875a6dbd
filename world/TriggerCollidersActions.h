/*
 * Passes the three trigger callbacks on to handlers that other components subscribe. Subscribe
 * wraps a typed member function in a uniform call and stores it with a key, by which Unsubscribe
 * later finds it. Each callback raises its own Event, so the three lists are independent.
 */
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionListener.h"

namespace brickfall {

// Relays what enters, stays in and leaves its object's trigger volume to subscribers.
class TriggerCollidersActions : public Behaviour, public CollisionListener {
public:
    // One event: handlers are a receiver and its member function; a receiver that is gone is
    // skipped and dropped.
    class Event {
    public:
        template <class R>
        using Method = void (R::*)(TriggerCollidersActions& sender, Collider& other);

        // Subscribing the same pair twice stores two handlers, so it is called twice per event and
        // needs two Unsubscribe calls.
        template <class R>
        void Subscribe(R& receiver, Method<R> method) {
            _handlers.push_back(
                {Ref<Component>(&receiver), KeyOf(method),
                 [method](Component& target, TriggerCollidersActions& sender, Collider& other) {
                     (static_cast<R&>(target).*method)(sender, other);
                 }});
        }
        // Removes the first subscription of that receiver and method.
        template <class R>
        void Unsubscribe(R& receiver, Method<R> method) {
            Remove(Ref<Component>(&receiver), KeyOf(method));
        }
        // Receivers that are gone still count until the next Raise drops them.
        bool hasSubscribers() const { return !_handlers.empty(); }
        void Raise(TriggerCollidersActions& sender, Collider& other);

    private:
        // Identifies a method of any class in a form that can be compared, since std::function has
        // no equality between two targets. The class is part of it because methods of different
        // classes could have equal bytes.
        struct Key {
            std::type_index receiverType;
            std::string methodBytes;
            bool operator==(const Key&) const = default;
        };
        struct Handler {
            Ref<Component> receiver;
            Key key;
            std::function<void(Component&, TriggerCollidersActions&, Collider&)> call;
        };

        template <class R>
        static Key KeyOf(Method<R> method) {
            // Sized by the pointer itself, as member function pointers vary in size between
            // compilers.
            std::string bytes(sizeof(method), '\0');
            std::memcpy(bytes.data(), &method, sizeof(method));
            return {std::type_index(typeid(R)), std::move(bytes)};
        }
        void Remove(const Ref<Component>& receiver, const Key& key);

        std::vector<Handler> _handlers;
    };

    Event TriggerEnter;
    Event TriggerStay;
    Event TriggerExit;

    void OnTriggerEnter(Collider& other) override { TriggerEnter.Raise(*this, other); }
    void OnTriggerStay(Collider& other) override { TriggerStay.Raise(*this, other); }
    void OnTriggerExit(Collider& other) override { TriggerExit.Raise(*this, other); }
};

}  // namespace brickfall
