/*
 * Keeps components in buckets and walks the buckets once per pass, calling those whose flag,
 * object and layer allow it. Register and Unregister act at once between passes; while a pass runs
 * they only queue, because changing a list would invalidate the entries being walked. The queues
 * are emptied after the late pass, so work queued in a physics or per-frame pass waits until then.
 * Bucket lists, the bucket map and the count change together in Insert and Erase.
 */
#include "framework/update/UpdateSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace brickfall {

void UpdateSystem::Register(BaseComponent* component) {
    if (!component) {
        Log::Error("Component can not be null", this);
        return;
    }
    const Handle handle(component);
    ComponentList::Entry* entry = EntryOf(handle);
    // Registering again before a pending removal is applied cancels that removal: the component
    // keeps its old bucket and place, even if its execution order has changed since.
    if (entry && entry->leaving) {
        Stay(*entry);
        return;
    }
    if (entry || IsWaitingToJoin(handle)) {
        Log::Error("Updateable Component already registered", &component->gameObject());
        return;
    }
    // The bucket is chosen when the queue is applied, so an order changed before then still
    // counts.
    if (_isIterating) {
        _componentsToAdd.push_back(handle);
        return;
    }
    Insert(handle, component->executionOrder());
}

void UpdateSystem::Unregister(BaseComponent* component) {
    if (!component) {
        Log::Error("Component can not be null", this);
        return;
    }
    const Handle handle(component);
    // Leaving before its registration took effect: it never joins.
    if (std::erase(_componentsToAdd, handle) > 0) {
        return;
    }
    ComponentList::Entry* entry = EntryOf(handle);
    if (!entry || entry->leaving) {
        Log::Error("Updateable Component not registered: ", &component->gameObject());
        return;
    }
    // Marking instead of erasing keeps the indexes steady; an entry further on in the running pass
    // is skipped by its mark.
    if (_isIterating) {
        Leave(*entry);
        return;
    }
    Erase(handle);
}

float UpdateSystem::GetScaleTime(std::string_view layerName) const {
    const int layer = LayerOf(layerName);
    return layer < 0 ? 0.0f : _scaleTimes[static_cast<std::size_t>(layer)];
}

bool UpdateSystem::GetPlayState(std::string_view layerName) const {
    const int layer = LayerOf(layerName);
    return layer >= 0 && _playStates[static_cast<std::size_t>(layer)];
}

void UpdateSystem::SetScaleTime(std::uint32_t mask, float value) {
    ForEachLayerIn(mask, [&](std::size_t layer) { _scaleTimes[layer] = value; });
}

void UpdateSystem::SetPlayState(std::uint32_t mask, bool value) {
    ForEachLayerIn(mask, [&](std::size_t layer) { _playStates[layer] = value; });
}

void UpdateSystem::OnUpdate() {
    const float frameTime = engine().time().deltaTime();
    RunPass(&BaseComponent::updateable, [&](BaseComponent& component) {
        // At scale 0.5 a frame of 0.02 s arrives as 0.01. At scale 0 the component is still
        // called, with 0, while a cleared play flag stops the call.
        const auto layer = static_cast<std::size_t>(component.gameObject().layer());
        component.OnUpdate(frameTime * _scaleTimes[layer]);
    });
}

void UpdateSystem::OnFixedUpdate() {
    RunPass(&BaseComponent::fixedUpdateable,
            [](BaseComponent& component) { component.OnFixedUpdate(); });
}

void UpdateSystem::OnLateUpdate() {
    RunPass(&BaseComponent::lateUpdateable,
            [](BaseComponent& component) { component.OnLateUpdate(); });
    // Runs after RunPass has reset _isIterating; otherwise the Register calls inside would queue
    // the additions again.
    ApplyDeferredChanges();
}

template <class Call>
void UpdateSystem::RunPass(bool BaseComponent::*wanted, Call&& call) {
    _isIterating = true;
    for (ComponentList& bucket : _componentList) {
        // Lists only change between passes; the length is read afresh all the same.
        for (std::size_t index = 0; index < bucket.components.size(); ++index) {
            ComponentList::Entry& entry = bucket.components[index];
            if (entry.leaving) {
                continue;
            }
            BaseComponent* component = entry.component.Get();
            if (!component) {
                // Destroyed without unregistering (it never woke): dropped at the end of
                // the frame.
                Leave(entry);
                continue;
            }
            // Tested just before each call, so a flag, layer or active state changed by an earlier
            // component counts in this same pass.
            if (component->*wanted && IsUpdateable(*component)) {
                call(*component);
            }
        }
    }
    _isIterating = false;
}

bool UpdateSystem::IsUpdateable(const BaseComponent& component) const {
    const GameObject& object = component.gameObject();
    // Layer 31 under the default mask: 0x7FFFFFFF >> 31 is 0, so its components are not called.
    const auto layer = static_cast<std::uint32_t>(object.layer());
    return object.activeInHierarchy() && component.enabled() && ((layerMask >> layer) & 1u) &&
           _playStates[layer];
}

void UpdateSystem::ApplyDeferredChanges() {
    const std::vector<Handle> removals = std::move(_componentsToRemove);
    _componentsToRemove.clear();
    for (const Handle& component : removals) {
        const ComponentList::Entry* entry = EntryOf(component);
        if (entry && entry->leaving) {
            Erase(component);
        }
    }
    // The queue must be empty before the loop: Register would find each component still waiting
    // and refuse it as a duplicate.
    const std::vector<Handle> additions = std::move(_componentsToAdd);
    _componentsToAdd.clear();
    for (const Handle& component : additions) {
        // One destroyed meanwhile left the queue when it unregistered, unless it never woke.
        if (BaseComponent* live = component.Get()) {
            Register(live);
        }
    }
}

// The pointer reaches into a bucket's vector, so it is good only until that bucket next gains or
// loses an entry.
ComponentList::Entry* UpdateSystem::EntryOf(const Handle& component) {
    const auto found = _bucketOf.find(KeyOf(component));
    return found == _bucketOf.end() ? nullptr : _componentList[found->second].Find(component);
}

bool UpdateSystem::IsWaitingToJoin(const Handle& component) const {
    return std::find(_componentsToAdd.begin(), _componentsToAdd.end(), component) !=
           _componentsToAdd.end();
}

void UpdateSystem::Insert(const Handle& component, std::uint8_t bucket) {
    _componentList[bucket].Append(component);
    _bucketOf.emplace(KeyOf(component), bucket);
    ++_count;
}

// The component must be in the map: the lookup result is used unchecked, so callers confirm the
// entry first.
void UpdateSystem::Erase(const Handle& component) {
    const auto found = _bucketOf.find(KeyOf(component));
    _componentList[found->second].Remove(component);
    _bucketOf.erase(found);
    --_count;
}

void UpdateSystem::Leave(ComponentList::Entry& entry) {
    entry.leaving = true;
    _componentsToRemove.push_back(entry.component);
}

void UpdateSystem::Stay(ComponentList::Entry& entry) {
    entry.leaving = false;
    std::erase(_componentsToRemove, entry.component);
}

int UpdateSystem::LayerOf(std::string_view layerName) const {
    const int layer = engine().layers().NameToLayer(layerName);
    if (layer < 0) {
        Log::Error("Layer " + std::string(layerName) + " doesn't exist", this);
    }
    return layer;
}

template <class F>
void UpdateSystem::ForEachLayerIn(std::uint32_t mask, F&& visit) {
    for (std::size_t layer = 0; layer < LayerTable::kLayerCount; ++layer) {
        if ((mask >> layer) & 1u) {
            visit(layer);
        }
    }
}

std::uint64_t UpdateSystem::KeyOf(const Handle& component) {
    const ObjectId id = component.Id();
    // Generation 2 and index 5 give 0x200000005, so ids sharing an index but not a generation keep
    // separate keys.
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

}  // namespace brickfall
