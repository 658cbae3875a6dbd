#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace brickfall {

// Listeners called in the order they were added.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    void Invoke(Args... args) const {
        // A listener may add others; they hear the next invocation.
        const std::vector<Listener> listeners = _listeners;
        for (const Listener& listener : listeners) {
            listener(args...);
        }
    }

private:
    std::vector<Listener> _listeners;
};

}  // namespace brickfall
