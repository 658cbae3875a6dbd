#include "engine/core/BehaviourRegistry.h"

#include <algorithm>

namespace brickfall {
void BehaviourRegistry::Add(Behaviour& behaviour) {
    behaviour._order = behaviour.ExecutionOrder();
    behaviour._sequence = _nextSequence++;
    for (int slot = 0; slot < static_cast<int>(_lists.size()); ++slot) {
        behaviour._registryIndex[slot] = IncomingIndex(_lists[slot].incoming.size());
        _lists[slot].incoming.push_back(&behaviour);
    }
}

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

void BehaviourRegistry::Unqueue(List& list, int slot, Behaviour& behaviour) {
    const std::size_t place = IncomingPlace(behaviour._registryIndex[slot]);
    Behaviour* last = list.incoming.back();
    list.incoming[place] = last;
    last->_registryIndex[slot] = IncomingIndex(place);
    list.incoming.pop_back();
    behaviour._registryIndex[slot] = -1;
}

void BehaviourRegistry::Drop(List& list, int slot, Behaviour& behaviour) {
    list.ordered[static_cast<std::size_t>(behaviour._registryIndex[slot])] = nullptr;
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
    for (std::size_t index = 0; index < list.ordered.size(); ++index) {
        Behaviour* behaviour = list.ordered[index];
        if (!behaviour || !behaviour->_started || !behaviour->_enableNotified) {
            continue;
        }
        Call(*behaviour, pass);
        // Still listed (not destroyed by its own hook) but found to have no such hook.
        if (list.ordered[index] == behaviour && !(behaviour->_hooks & hook)) {
            Drop(list, pass, *behaviour);
        }
    }
    --list.passDepth;
    Sweep(list, pass);
}

void BehaviourRegistry::Merge(List& list, int slot) {
    if (list.incoming.empty() || list.passDepth > 0) {
        return;
    }
    auto before = [](const Behaviour* a, const Behaviour* b) {
        return a->_order != b->_order ? a->_order < b->_order : a->_sequence < b->_sequence;
    };
    std::sort(list.incoming.begin(), list.incoming.end(), before);
    std::erase(list.ordered, nullptr);
    list.holes = 0;
    std::vector<Behaviour*> merged;
    merged.reserve(list.ordered.size() + list.incoming.size());
    std::merge(list.ordered.begin(), list.ordered.end(), list.incoming.begin(), list.incoming.end(),
               std::back_inserter(merged), before);
    list.ordered = std::move(merged);
    list.incoming.clear();
    for (std::size_t index = 0; index < list.ordered.size(); ++index) {
        list.ordered[index]->_registryIndex[slot] = static_cast<std::int64_t>(index);
    }
}

void BehaviourRegistry::Sweep(List& list, int slot) {
    // Sweeping only pays once holes are a sizeable share of the list.
    if (list.passDepth > 0 || list.holes == 0 || list.holes * 4 < list.ordered.size()) {
        return;
    }
    std::erase(list.ordered, nullptr);
    list.holes = 0;
    for (std::size_t index = 0; index < list.ordered.size(); ++index) {
        list.ordered[index]->_registryIndex[slot] = static_cast<std::int64_t>(index);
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
    std::vector<Ref<Behaviour>> pending = std::move(_pendingStarts);
    _pendingStarts.clear();
    std::vector<Behaviour*> due;
    for (const Ref<Behaviour>& ref : pending) {
        if (Behaviour* behaviour = ref.Get()) {
            behaviour->_startQueued = false;
            due.push_back(behaviour);
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const Behaviour* a, const Behaviour* b) { return a->_order < b->_order; });
    std::vector<Ref<Behaviour>> dueRefs(due.begin(), due.end());
    for (const Ref<Behaviour>& ref : dueRefs) {
        Behaviour* behaviour = ref.Get();
        // Disabled meanwhile: it queues again when next enabled.
        if (behaviour && !behaviour->_started && behaviour->_enableNotified) {
            behaviour->_started = true;
            behaviour->Start();
        }
    }
}

}  // namespace brickfall
