#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace brickfall {

// One instance per type, owned by the engine: the place for engine-wide services that
// higher layers add (the data folder, the preference store, ...) without globals.
class ServiceBag {
public:
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        auto service = std::make_shared<T>(std::forward<Args>(args)...);
        T& result = *service;
        _services[std::type_index(typeid(T))] = std::move(service);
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

    template <class T>
    T* Find() const {
        const auto found = _services.find(std::type_index(typeid(T)));
        return found == _services.end() ? nullptr : static_cast<T*>(found->second.get());
    }

    void Clear() { _services.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
};

}  // namespace brickfall
