#pragma once

#include <cstddef>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/messaging/Listener.h"
#include "framework/messaging/Priority.h"

namespace brickfall {

class Engine;

// The messenger's listeners by event type: the types in the order they were first listened
// to, each list in registration order. One per engine, made on first use and shared by every
// messenger and every scene until the engine ends. A listener whose object is destroyed is
// never called (its callback reads as dead) and is dropped from its list when a delivery
// meets it, when its list grows and before the whole table is walked.
class EventTable {
public:
    struct Entry {
        const std::type_info* type;
        std::vector<Listener> listeners;
    };

    static EventTable& Of(Engine& engine);

    // The type's list, or none when nothing has listened to the type yet.
    std::vector<Listener>* Find(const std::type_info& type);
    // The type's list without destroyed listeners, made empty when missing.
    std::vector<Listener>& Get(const std::type_info& type);
    // Every list, without destroyed listeners.
    std::vector<Entry>& entries();
    void ForgetDestroyed(const std::type_info& type);

    // The listeners of one priority, in list order; a copy, so callbacks may change the list.
    static std::vector<Listener> Snapshot(const std::vector<Listener>& listeners,
                                          Priority priority);

private:
    static void ForgetDestroyed(std::vector<Listener>& listeners);

    std::vector<Entry> _entries;
    std::unordered_map<std::type_index, std::size_t> _index;
};

}  // namespace brickfall
