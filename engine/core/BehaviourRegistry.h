#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

// Behaviours in pass order: execution order, then creation order. Each update pass keeps
// its own list of the behaviours that will run in it (started, active and enabled, and not
// yet found to lack that hook), so a pass never walks what sleeps. A behaviour joins the
// lists when it starts and whenever it is enabled again, and leaves them when disabled or
// destroyed. One that joins during a pass runs in it when it sorts after the behaviour
// running now, exactly as if it had stayed listed; one that leaves keeps its place until
// the pass ends. Behaviours that join outside a pass are merged at the next one.
class BehaviourRegistry {
public:
    enum Pass { kFixedUpdate = 0, kUpdate = 1, kLateUpdate = 2 };

    void Add(Behaviour& behaviour);
    void Remove(Behaviour& behaviour);
    // The behaviour now runs (started, active and enabled), or no longer does.
    void Activate(Behaviour& behaviour);
    void Deactivate(Behaviour& behaviour);

    // Runs the pass's hook on each behaviour that has started and is active and enabled.
    void RunPass(Pass pass);
    // How many behaviours the pass's list holds now (some may turn out to lack the hook).
    std::size_t Listed(Pass pass) const;
    // Calls `visit` for each behaviour that is active and enabled.
    template <class F>
    void ForEachEnabled(F&& visit) {
        List& list = _lists[kEverything];
        Merge(list, kEverything);
        ++list.passDepth;
        for (std::size_t index = 0; index < list.ordered.size(); ++index) {
            Behaviour* behaviour = list.ordered[index].behaviour;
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
    // A listed behaviour with its sort key; a hole (null behaviour) keeps the key of the one
    // that left, so the list stays sorted and can be searched.
    struct Entry {
        Behaviour* behaviour;
        int order;
        std::uint64_t sequence;
    };
    struct List {
        std::vector<Entry> ordered;
        std::vector<Behaviour*> incoming;
        std::size_t holes = 0;
        int passDepth = 0;
        // The place of the behaviour the pass is running now.
        std::size_t cursor = 0;
        // Whether a behaviour stopped running during the pass and must leave after it.
        bool stale = false;
    };

    static bool Runs(const Behaviour& behaviour) {
        return behaviour._started && behaviour._enableNotified;
    }
    static void Call(Behaviour& behaviour, Pass pass);
    void Join(List& list, int slot, Behaviour& behaviour);
    static bool JoinRunningPass(List& list, int slot, Behaviour& behaviour);
    static void Queue(List& list, int slot, Behaviour& behaviour);
    void Merge(List& list, int slot);
    void Sweep(List& list, int slot);
    static void Reindex(List& list, int slot, std::size_t from);
    void Drop(List& list, int slot, Behaviour& behaviour);
    // Incoming behaviours are sorted when merged, so the queue's order does not matter.
    static void Unqueue(List& list, int slot, Behaviour& behaviour);

    std::array<List, 4> _lists;
    std::vector<Ref<Behaviour>> _pendingStarts;
    std::uint64_t _nextSequence = 1;
};

}  // namespace brickfall
