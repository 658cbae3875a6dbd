#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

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
        Remove(std::type_index(typeid(T)));
        auto service = std::make_shared<T>(std::forward<Args>(args)...);
        T& result = *service;
        _index[std::type_index(typeid(T))] = _services.size();
        _services.emplace_back(std::type_index(typeid(T)), std::move(service));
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
        const auto found = _index.find(std::type_index(typeid(T)));
        return found == _index.end() ? nullptr
                                     : static_cast<T*>(_services[found->second].second.get());
    }

    void Clear() {
        while (!_services.empty()) {
            _services.back().second.reset();
            _index.erase(_services.back().first);
            _services.pop_back();
        }
    }

private:
    void Remove(std::type_index type) {
        const auto found = _index.find(type);
        if (found == _index.end()) {
            return;
        }
        _services.erase(_services.begin() + static_cast<std::ptrdiff_t>(found->second));
        _index.erase(found);
        for (std::size_t position = 0; position < _services.size(); ++position) {
            _index[_services[position].first] = position;
        }
    }

    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> _services;
    std::unordered_map<std::type_index, std::size_t> _index;
};

}  // namespace brickfall
