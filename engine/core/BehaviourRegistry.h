#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

// Every live behaviour in pass order: execution order, then creation order. Behaviours
// added during a pass join at the next pass; removed ones leave a hole that is swept after.
class BehaviourRegistry {
public:
    void Add(Behaviour& behaviour);
    void Remove(Behaviour& behaviour);

    // Calls `visit` for each behaviour that has started and is active and enabled.
    template <class F>
    void ForEachUpdatable(F&& visit) {
        ForEach([&](Behaviour& behaviour) {
            if (behaviour._started && behaviour._enableNotified) {
                visit(behaviour);
            }
        });
    }
    // Calls `visit` for each behaviour that is active and enabled.
    template <class F>
    void ForEachEnabled(F&& visit) {
        ForEach([&](Behaviour& behaviour) {
            if (behaviour._enableNotified) {
                visit(behaviour);
            }
        });
    }

    void QueueStart(Behaviour& behaviour);
    void RunPendingStarts();

    std::size_t size() const { return _ordered.size() - _holes + _incoming.size(); }

private:
    template <class F>
    void ForEach(F&& visit) {
        MergeIncoming();
        ++_passDepth;
        for (std::size_t index = 0; index < _ordered.size(); ++index) {
            if (Behaviour* behaviour = _ordered[index]) {
                visit(*behaviour);
            }
        }
        --_passDepth;
        Sweep();
    }
    void MergeIncoming();
    void Sweep();
    void Reindex();

    std::vector<Behaviour*> _ordered;
    std::vector<Behaviour*> _incoming;
    std::vector<Ref<Behaviour>> _pendingStarts;
    std::size_t _holes = 0;
    int _passDepth = 0;
    std::uint64_t _nextSequence = 1;
};

}  // namespace brickfall
