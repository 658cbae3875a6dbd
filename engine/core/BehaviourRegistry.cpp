/*
 * Keeps a list per update pass, sorted by execution order and then by age, and calls the hooks in
 * that order while hooks may add, disable or destroy behaviours. Newcomers wait in `incoming`
 * until Merge sorts them in before a later pass, unless their place in the running pass is still
 * ahead. Removal leaves a null hole, so indices hold, and Sweep closes holes between passes. A
 * behaviour's _registryIndex says where it is in each list: 0 or more is a place in `ordered`, -1
 * is unlisted, kFirstIncoming or lower is a place in `incoming`.
 */
#include "engine/core/BehaviourRegistry.h"

#include <algorithm>

namespace brickfall {
namespace {

constexpr int kPasses = 3;

}  // namespace

void BehaviourRegistry::Add(Behaviour& behaviour) {
    behaviour._order = behaviour.ExecutionOrder();
    // Breaks ties between equal orders: the behaviour added first runs first.
    behaviour._sequence = _nextSequence++;
    Queue(_lists[kEverything], kEverything, behaviour);
}

// Clears the behaviour from every list, even during a pass: the lists hold plain pointers, which
// must not outlive it.
void BehaviourRegistry::Remove(Behaviour& behaviour) {
    for (int slot = 0; slot < static_cast<int>(_lists.size()); ++slot) {
        List& list = _lists[slot];
        if (behaviour._registryIndex[slot] >= 0) {
            Drop(list, slot, behaviour);
            Sweep(list, slot);
        } else if (behaviour._registryIndex[slot] <= kFirstIncoming) {
            Unqueue(list, slot, behaviour);
        }
    }
}

void BehaviourRegistry::Activate(Behaviour& behaviour) {
    for (int slot = 0; slot < kPasses; ++slot) {
        // A cleared hook bit means the base hook ran once and the type has none of its own, so it
        // isn't listed again. The -1 test keeps a behaviour from being listed twice.
        if ((behaviour._hooks & Behaviour::HookBit(slot)) && behaviour._registryIndex[slot] == -1) {
            Join(_lists[slot], slot, behaviour);
        }
    }
}

void BehaviourRegistry::Deactivate(Behaviour& behaviour) {
    for (int slot = 0; slot < kPasses; ++slot) {
        List& list = _lists[slot];
        const std::int64_t index = behaviour._registryIndex[slot];
        if (index >= 0 && list.passDepth > 0) {
            list.stale = true;  // keeps its place in case it runs again in this pass
        } else if (index >= 0) {
            Drop(list, slot, behaviour);
            Sweep(list, slot);
        } else if (index <= kFirstIncoming) {
            Unqueue(list, slot, behaviour);
        }
    }
}

std::size_t BehaviourRegistry::Listed(Pass pass) const {
    const List& list = _lists[pass];
    // A behaviour switched off during a pass still counts until the pass's closing Sweep.
    return list.ordered.size() - list.holes + list.incoming.size();
}

void BehaviourRegistry::Join(List& list, int slot, Behaviour& behaviour) {
    // In a nested pass the insertion could shift entries under the outer loop's index, so the
    // newcomer is queued instead.
    if (list.passDepth == 1 && JoinRunningPass(list, slot, behaviour)) {
        return;
    }
    Queue(list, slot, behaviour);
}

// Takes the behaviour's place in the running pass when that place is still ahead.
bool BehaviourRegistry::JoinRunningPass(List& list, int slot, Behaviour& behaviour) {
    // Holes don't upset this search, because entries carry their own order and sequence.
    const auto place = std::upper_bound(list.ordered.begin(), list.ordered.end(), behaviour,
                                        [](const Behaviour& b, const Entry& e) {
                                            return b._order != e.order ? b._order < e.order
                                                                       : b._sequence < e.sequence;
                                        });
    const auto at = static_cast<std::size_t>(place - list.ordered.begin());
    // With the cursor at 2, place 3 is accepted and runs next; place 2 would push the running
    // entry to 3 and call it twice.
    if (at <= list.cursor) {
        return false;
    }
    list.ordered.insert(place, Entry{&behaviour, behaviour._order, behaviour._sequence});
    Reindex(list, slot, at);
    return true;
}

void BehaviourRegistry::Queue(List& list, int slot, Behaviour& behaviour) {
    behaviour._registryIndex[slot] = IncomingIndex(list.incoming.size());
    list.incoming.push_back(&behaviour);
}

void BehaviourRegistry::Unqueue(List& list, int slot, Behaviour& behaviour) {
    const std::size_t place = IncomingPlace(behaviour._registryIndex[slot]);
    Behaviour* last = list.incoming.back();
    // The last entry fills the gap; order doesn't matter here, as Merge sorts. When the behaviour
    // is itself the last, setting -1 must come after `last` is renumbered.
    list.incoming[place] = last;
    last->_registryIndex[slot] = IncomingIndex(place);
    list.incoming.pop_back();
    behaviour._registryIndex[slot] = -1;
}

void BehaviourRegistry::Drop(List& list, int slot, Behaviour& behaviour) {
    list.ordered[static_cast<std::size_t>(behaviour._registryIndex[slot])].behaviour = nullptr;
    behaviour._registryIndex[slot] = -1;
    ++list.holes;
}

void BehaviourRegistry::Call(Behaviour& behaviour, Pass pass) {
    switch (pass) {
        case kFixedUpdate:
            behaviour.FixedUpdate();
            break;
        case kUpdate:
            behaviour.Update();
            break;
        case kLateUpdate:
            behaviour.LateUpdate();
            break;
    }
}

void BehaviourRegistry::RunPass(Pass pass) {
    List& list = _lists[pass];
    Merge(list, pass);
    ++list.passDepth;
    const std::uint8_t hook = Behaviour::HookBit(pass);
    // Entries are looked up by index and the size is read afresh, as a hook may insert entries and
    // reallocate the vector.
    for (std::size_t index = 0; index < list.ordered.size(); ++index) {
        list.cursor = index;
        Behaviour* behaviour = list.ordered[index].behaviour;
        if (!behaviour || !Runs(*behaviour)) {
            continue;
        }
        Call(*behaviour, pass);
        // Still listed (not destroyed by its own hook) but found to have no such hook.
        if (list.ordered[index].behaviour == behaviour && !(behaviour->_hooks & hook)) {
            Drop(list, pass, *behaviour);
        }
    }
    --list.passDepth;
    Sweep(list, pass);
}

void BehaviourRegistry::Merge(List& list, int slot) {
    // Rebuilding the list would break the loop of a pass in progress, so newcomers wait for a
    // later merge.
    if (list.incoming.empty() || list.passDepth > 0) {
        return;
    }
    auto before = [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    };
    std::vector<Entry> incoming;
    incoming.reserve(list.incoming.size());
    for (Behaviour* behaviour : list.incoming) {
        incoming.push_back(Entry{behaviour, behaviour->_order, behaviour->_sequence});
    }
    list.incoming.clear();
    std::sort(incoming.begin(), incoming.end(), before);
    std::erase_if(list.ordered, [](const Entry& entry) { return !entry.behaviour; });
    list.holes = 0;
    std::vector<Entry> merged;
    merged.reserve(list.ordered.size() + incoming.size());
    std::merge(list.ordered.begin(), list.ordered.end(), incoming.begin(), incoming.end(),
               std::back_inserter(merged), before);
    list.ordered = std::move(merged);
    // Turns the newcomers' queue indices into places in `ordered`, and corrects those of entries
    // that moved.
    Reindex(list, slot, 0);
}

void BehaviourRegistry::Sweep(List& list, int slot) {
    if (list.passDepth > 0) {
        return;
    }
    if (list.stale) {
        list.stale = false;
        for (Entry& entry : list.ordered) {
            // Drops what Deactivate left in place during the pass. A behaviour that runs again by
            // now stays where it was.
            if (entry.behaviour && !Runs(*entry.behaviour)) {
                entry.behaviour->_registryIndex[slot] = -1;
                entry.behaviour = nullptr;
                ++list.holes;
            }
        }
    }
    // Sweeping only pays once holes are a sizeable share of the list.
    if (list.holes == 0 || list.holes * 4 < list.ordered.size()) {
        // With 100 entries, 24 holes stay (96 < 100) and 25 are closed.
        return;
    }
    std::erase_if(list.ordered, [](const Entry& entry) { return !entry.behaviour; });
    list.holes = 0;
    Reindex(list, slot, 0);
}

void BehaviourRegistry::Reindex(List& list, int slot, std::size_t from) {
    for (std::size_t index = from; index < list.ordered.size(); ++index) {
        if (Behaviour* behaviour = list.ordered[index].behaviour) {
            behaviour->_registryIndex[slot] = static_cast<std::int64_t>(index);
        }
    }
}

void BehaviourRegistry::QueueStart(Behaviour& behaviour) {
    if (behaviour._started || behaviour._startQueued) {
        return;
    }
    behaviour._startQueued = true;
    _pendingStarts.emplace_back(&behaviour);
}

void BehaviourRegistry::RunPendingStarts() {
    if (_pendingStarts.empty()) {
        return;
    }
    // Taken out first, so a Start that queues others adds them to the emptied list, for the next
    // call.
    std::vector<Ref<Behaviour>> pending = std::move(_pendingStarts);
    _pendingStarts.clear();
    std::vector<Behaviour*> due;
    for (const Ref<Behaviour>& ref : pending) {
        if (Behaviour* behaviour = ref.Get()) {
            behaviour->_startQueued = false;
            due.push_back(behaviour);
        }
    }
    // Stable, so equal orders start in the sequence they were queued.
    std::stable_sort(due.begin(), due.end(),
                     [](const Behaviour* a, const Behaviour* b) { return a->_order < b->_order; });
    // Back to Refs: one Start may destroy a behaviour further on, and Get() then gives null.
    std::vector<Ref<Behaviour>> dueRefs(due.begin(), due.end());
    for (const Ref<Behaviour>& ref : dueRefs) {
        Behaviour* behaviour = ref.Get();
        // Disabled meanwhile: it queues again when next enabled.
        if (behaviour && !behaviour->_started && behaviour->_enableNotified) {
            behaviour->_started = true;
            behaviour->Start();
        }
        // Start may have disabled or destroyed it.
        if (Behaviour* started = ref.Get(); started && Runs(*started)) {
            Activate(*started);
        }
    }
}

}  // namespace brickfall
