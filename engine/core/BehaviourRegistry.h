#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

// Every live behaviour in pass order: execution order, then creation order. Each update
// pass keeps its own list, and a behaviour leaves a pass's list the first time it turns out
// not to override that hook, so passes only visit behaviours with work to do. Behaviours
// added during a pass join at the next pass; removed ones leave a hole that is swept after.
class BehaviourRegistry {
public:
    enum Pass { kFixedUpdate = 0, kUpdate = 1, kLateUpdate = 2 };

    void Add(Behaviour& behaviour);
    void Remove(Behaviour& behaviour);

    // Runs the pass's hook on each behaviour that has started and is active and enabled.
    void RunPass(Pass pass);
    // Calls `visit` for each behaviour that is active and enabled.
    template <class F>
    void ForEachEnabled(F&& visit) {
        List& list = _lists[kEverything];
        Merge(list, kEverything);
        ++list.passDepth;
        for (std::size_t index = 0; index < list.ordered.size(); ++index) {
            Behaviour* behaviour = list.ordered[index];
            if (behaviour && behaviour->_enableNotified) {
                visit(*behaviour);
            }
        }
        --list.passDepth;
        Sweep(list, kEverything);
    }

    void QueueStart(Behaviour& behaviour);
    void RunPendingStarts();

private:
    static constexpr int kEverything = 3;
    // Registry indices: >= 0 a place in `ordered`, -1 not listed, and from -2 down a place in
    // `incoming` (-2 the first), so leaving the queue costs the same as leaving the list.
    static constexpr std::int64_t kFirstIncoming = -2;
    static std::int64_t IncomingIndex(std::size_t place) {
        return kFirstIncoming - static_cast<std::int64_t>(place);
    }
    static std::size_t IncomingPlace(std::int64_t index) {
        return static_cast<std::size_t>(kFirstIncoming - index);
    }
    struct List {
        std::vector<Behaviour*> ordered;
        std::vector<Behaviour*> incoming;
        std::size_t holes = 0;
        int passDepth = 0;
    };

    static void Call(Behaviour& behaviour, Pass pass);
    void Merge(List& list, int slot);
    void Sweep(List& list, int slot);
    void Drop(List& list, int slot, Behaviour& behaviour);
    // Incoming behaviours are sorted when merged, so the queue's order does not matter.
    static void Unqueue(List& list, int slot, Behaviour& behaviour);

    std::array<List, 4> _lists;
    std::vector<Ref<Behaviour>> _pendingStarts;
    std::uint64_t _nextSequence = 1;
};

}  // namespace brickfall
