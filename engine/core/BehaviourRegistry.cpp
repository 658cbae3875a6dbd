#include "engine/core/BehaviourRegistry.h"

#include <algorithm>

namespace brickfall {
void BehaviourRegistry::Add(Behaviour& behaviour) {
    behaviour._order = behaviour.ExecutionOrder();
    behaviour._sequence = _nextSequence++;
    behaviour._registryIndex = -1;
    _incoming.push_back(&behaviour);
}

void BehaviourRegistry::Remove(Behaviour& behaviour) {
    if (behaviour._registryIndex >= 0) {
        _ordered[static_cast<std::size_t>(behaviour._registryIndex)] = nullptr;
        ++_holes;
        behaviour._registryIndex = -1;
        Sweep();
        return;
    }
    std::erase(_incoming, &behaviour);
}

void BehaviourRegistry::MergeIncoming() {
    if (_incoming.empty() || _passDepth > 0) {
        return;
    }
    auto before = [](const Behaviour* a, const Behaviour* b) {
        return a->_order != b->_order ? a->_order < b->_order : a->_sequence < b->_sequence;
    };
    std::sort(_incoming.begin(), _incoming.end(), before);
    std::erase(_ordered, nullptr);
    _holes = 0;
    std::vector<Behaviour*> merged;
    merged.reserve(_ordered.size() + _incoming.size());
    std::merge(_ordered.begin(), _ordered.end(), _incoming.begin(), _incoming.end(),
               std::back_inserter(merged), before);
    _ordered = std::move(merged);
    _incoming.clear();
    Reindex();
}

void BehaviourRegistry::Sweep() {
    // Sweeping only pays once holes are a sizeable share of the list.
    if (_passDepth > 0 || _holes == 0 || _holes * 4 < _ordered.size()) {
        return;
    }
    std::erase(_ordered, nullptr);
    _holes = 0;
    Reindex();
}

void BehaviourRegistry::Reindex() {
    for (std::size_t index = 0; index < _ordered.size(); ++index) {
        _ordered[index]->_registryIndex = static_cast<std::int64_t>(index);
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
