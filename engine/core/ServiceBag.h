#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/TypeSlot.h"

namespace brickfall {

// One instance per type, owned by the engine: the place for engine-wide services that
// higher layers add (the data folder, the preference store, ...) without globals. Services
// go in the reverse order they came, so one may lean on those made before it.
class ServiceBag {
public:
    ServiceBag() = default;
    ServiceBag(const ServiceBag&) = delete;
    ServiceBag& operator=(const ServiceBag&) = delete;
    ~ServiceBag() { Clear(); }

    // Replaces a service of the same type.
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        const std::size_t slot = SlotOf<T>();
        Remove(slot);
        auto service = std::make_shared<T>(std::forward<Args>(args)...);
        T& result = *service;
        _services.emplace_back(slot, std::move(service));
        if (_bySlot.size() <= slot) {
            _bySlot.resize(slot + 1, nullptr);
        }
        _bySlot[slot] = &result;
        return result;
    }

    // The service of type T, made with its default constructor on first use.
    template <class T>
    T& Get() {
        if (T* existing = Find<T>()) {
            return *existing;
        }
        return Emplace<T>();
    }

    // Looked up on hot paths (every physics component asks for its world), so by a slot
    // fixed per type rather than by hashing the type.
    template <class T>
    T* Find() const {
        const std::size_t slot = SlotOf<T>();
        return slot < _bySlot.size() ? static_cast<T*>(_bySlot[slot]) : nullptr;
    }

    void Clear() {
        while (!_services.empty()) {
            _services.back().second.reset();
            _bySlot[_services.back().first] = nullptr;
            _services.pop_back();
        }
    }

private:
    template <class T>
    static std::size_t SlotOf() {
        return TypeSlot::Of<T>();
    }

    void Remove(std::size_t slot) {
        if (slot >= _bySlot.size() || !_bySlot[slot]) {
            return;
        }
        std::erase_if(_services, [slot](const auto& service) { return service.first == slot; });
        _bySlot[slot] = nullptr;
    }

    // In the order they came, each with its type's slot.
    std::vector<std::pair<std::size_t, std::shared_ptr<void>>> _services;
    std::vector<void*> _bySlot;
};

}  // namespace brickfall
