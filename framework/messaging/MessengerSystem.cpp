/*
 * Edits the engine's shared listener table and walks it to deliver events. Add and Remove change
 * one type's list, while RemoveListeners goes through all of them. Immediate and delayed sends
 * both end in Deliver, which works on copies of the lists because callbacks may add or remove
 * listeners, or destroy this system, while it runs.
 */
#include "framework/messaging/MessengerSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace brickfall {
namespace {

constexpr Priority kDeliveryOrder[] = {Priority::High, Priority::Normal, Priority::Low};

auto SameCallback(const BoundMethod& handler) {
    return [&handler](const Listener& listener) { return listener.callback == handler; };
}

}  // namespace

void MessengerSystem::Add(const std::type_info& type, const BoundMethod& handler,
                          Priority priority) {
    std::vector<Listener>& listeners = Table().Get(type);
    // Priority plays no part in the match, so a handler first added as Low and then again as High
    // stays Low.
    if (std::any_of(listeners.begin(), listeners.end(), SameCallback(handler))) {
        Log::Warning("[Core] listener " + handler.TargetText() + "." + TypeName::Full(type) +
                         " is alredy registered",
                     this, "messaging");
        return;
    }
    listeners.push_back({handler, priority});
}

void MessengerSystem::Remove(const std::type_info& type, const BoundMethod& handler) {
    if (std::vector<Listener>* listeners = Table().Find(type)) {
        const auto found =
            std::find_if(listeners->begin(), listeners->end(), SameCallback(handler));
        if (found != listeners->end()) {
            listeners->erase(found);
            return;
        }
    }
    Log::Warning(
        "[Core] listener " + handler.TargetText() + "." + TypeName::Full(type) + " not found", this,
        "messaging");
}

void MessengerSystem::RemoveListeners(const Object& target) {
    for (EventTable::Entry& entry : Table().entries()) {
        const auto ofTarget = [&target](const Listener& listener) {
            return listener.callback.Targets(target);
        };
        // Logging comes before the erase, while the matching listeners can still be counted: one
        // line for each.
        for (const Listener& listener : entry.listeners) {
            if (ofTarget(listener)) {
                Log::Info("Removing " + target.DebugName() + "." + TypeName::Full(*entry.type),
                          this, "messaging");
            }
        }
        std::erase_if(entry.listeners, ofTarget);
    }
}

void MessengerSystem::DebugLog() {
    for (const EventTable::Entry& entry : Table().entries()) {
        for (auto listener = entry.listeners.rbegin(); listener != entry.listeners.rend();
             ++listener) {
            const MethodInfo& method = listener->callback.method();
            Log::Info(TypeName::Short(*entry.type) + " => " +
                          TypeName::Full(*method.declaringClass) + ": " + std::string(method.name),
                      this, "messaging");
        }
    }
}

void MessengerSystem::SendLater(std::shared_ptr<const IGameEvent> gameEvent, float delay) {
    StartCoroutine(DeliverAfter(std::move(gameEvent), delay), "Send");
}

// The event is taken by value so that the coroutine's own frame shares ownership of it through the
// wait; a reference could outlive its event.
Coroutine MessengerSystem::DeliverAfter(std::shared_ptr<const IGameEvent> gameEvent, float delay) {
    co_await WaitForSeconds{delay};
    Deliver(*gameEvent);
}

void MessengerSystem::Deliver(const IGameEvent& gameEvent) {
    // Read once: a callback may destroy this system, never the engine's table.
    EventTable& table = Table();
    const bool trace = debug;
    const std::type_info& type = typeid(gameEvent);
    if (!table.Find(type)) {
        return;
    }
    // The trace text is started before any callback runs and grows as listeners are reached, so a
    // callback that throws leaves the delivery without its log line.
    std::string text = trace ? "[Msg] Send " + gameEvent.ToString() : std::string();
    bool metDestroyed = false;
    for (const Priority priority : kDeliveryOrder) {
        // The list is found and copied anew for each priority. A Normal listener added by a High
        // callback is therefore still called in this delivery, while one added to the group now
        // running waits for the next send. A listener removed by an earlier callback of its own
        // group is still called if its object is alive.
        for (const Listener& listener : EventTable::Snapshot(*table.Find(type), priority)) {
            if (!listener.callback.Invoke(&gameEvent)) {
                metDestroyed = true;
                continue;
            }
            if (trace) {
                text += "\n\t" + listener.callback.TargetText() + "." +
                        std::string(listener.callback.method().name);
            }
        }
    }
    // Dropping dead listeners waits until the groups are done and costs nothing when none was met.
    if (metDestroyed) {
        table.ForgetDestroyed(type);
    }
    if (trace) {
        // No context object is passed, since a callback may have destroyed this system by now.
        Log::Info(text, nullptr, "messaging");
    }
}

}  // namespace brickfall
