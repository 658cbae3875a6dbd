#pragma once

#include <cassert>
#include <concepts>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Coroutine.h"
#include "framework/System.h"
#include "framework/events/BoundMethod.h"
#include "framework/messaging/Callback.h"
#include "framework/messaging/EventTable.h"
#include "framework/messaging/IGameEvent.h"
#include "framework/messaging/Listener.h"
#include "framework/messaging/Priority.h"

namespace brickfall {

// The application's typed message bus. A send calls, at once, every callback registered for
// the event's own run-time type (not its base types): all High ones, then Normal, then Low,
// each group in registration order. A send may instead wait a number of seconds of scaled
// time, as a timed sequence of this system (so it needs the system's object active).
//
// The listener table belongs to the engine, not to this system: every messenger of one
// engine shares it, across scenes, until the engine ends. Listeners should remove themselves
// (RemoveListeners(*this)) before they go; one whose object is destroyed anyway is never
// called again and drops out of the table.
//
// A callback that throws ends that delivery: the callbacks after it are not called, and the
// error reaches the sender (or the sequence's log line, for a delayed send).
class MessengerSystem : public System {
public:
    // Logs each delivery: the event, then every callback it reached.
    bool debug = false;

    template <std::derived_from<IGameEvent> T>
    void AddListener(Callback<T> handler, Priority priority = Priority::Normal) {
        Add(typeid(T), handler.bound(), priority);
    }
    template <std::derived_from<IGameEvent> T>
    void RemoveListener(Callback<T> handler) {
        Remove(typeid(T), handler.bound());
    }
    // Every callback of `target`, for every event type.
    void RemoveListeners(const Object& target);

    // Delivers at once when `delay` is 0 or less. A delayed send keeps a copy of the event,
    // so it must be handed over as its own type.
    template <std::derived_from<IGameEvent> T>
    void Send(const T& gameEvent, float delay = 0.0f) {
        if (delay <= 0.0f) {
            Deliver(gameEvent);
            return;
        }
        assert(typeid(gameEvent) == typeid(T) &&
               "a delayed copy of an event sent as its base would lose its own type");
        SendLater(std::make_shared<const T>(gameEvent), delay);
    }

    // Logs the whole table, each type's listeners from the last registered to the first.
    void DebugLog();

    static void Describe(TypeBuilder<MessengerSystem>& type) {
        type.Field("debug", &MessengerSystem::debug);
    }

private:
    EventTable& Table() const { return EventTable::Of(engine()); }
    void Add(const std::type_info& type, const BoundMethod& handler, Priority priority);
    void Remove(const std::type_info& type, const BoundMethod& handler);
    void SendLater(std::shared_ptr<const IGameEvent> gameEvent, float delay);
    Coroutine DeliverAfter(std::shared_ptr<const IGameEvent> gameEvent, float delay);
    void Deliver(const IGameEvent& gameEvent);
};

}  // namespace brickfall
