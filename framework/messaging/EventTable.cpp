/*
 * Stores the listener lists in one vector and keeps an index from event type to position in it.
 * Find reads that index, Get also appends a missing entry, and no function here erases an entry,
 * so a stored position stays right.
 */
#include "framework/messaging/EventTable.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Engine.h"

namespace brickfall {

EventTable& EventTable::Of(Engine& engine) {
    return engine.services().Get<EventTable>();
}

std::vector<Listener>* EventTable::Find(const std::type_info& type) {
    const auto found = _index.find(type);
    if (found == _index.end()) {
        return nullptr;
    }
    // The pointer goes into _entries and can dangle once Get appends another type, so look the
    // list up again after running foreign code.
    return &_entries[found->second].listeners;
}

std::vector<Listener>& EventTable::Get(const std::type_info& type) {
    if (std::vector<Listener>* listeners = Find(type)) {
        ForgetDestroyed(*listeners);
        return *listeners;
    }
    // The size before the append is the new entry's position: with two types stored, the third
    // gets 2.
    _index.emplace(type, _entries.size());
    return _entries.emplace_back(Entry{&type, {}}).listeners;
}

std::vector<EventTable::Entry>& EventTable::entries() {
    for (Entry& entry : _entries) {
        ForgetDestroyed(entry.listeners);
    }
    return _entries;
}

std::vector<Listener> EventTable::Snapshot(const std::vector<Listener>& listeners,
                                           Priority priority) {
    std::vector<Listener> snapshot;
    std::copy_if(listeners.begin(), listeners.end(), std::back_inserter(snapshot),
                 [priority](const Listener& listener) { return listener.priority == priority; });
    return snapshot;
}

void EventTable::ForgetDestroyed(const std::type_info& type) {
    if (std::vector<Listener>* listeners = Find(type)) {
        ForgetDestroyed(*listeners);
    }
}

void EventTable::ForgetDestroyed(std::vector<Listener>& listeners) {
    std::erase_if(listeners, [](const Listener& listener) { return !listener.callback.IsAlive(); });
}

}  // namespace brickfall
