#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/LayerTable.h"
#include "engine/core/Ref.h"
#include "framework/System.h"
#include "framework/update/BaseComponent.h"
#include "framework/update/ComponentList.h"

namespace brickfall {

// Calls the registered BaseComponents from the registry's fan-outs: per frame (once the
// registry is ready) with the frame time scaled per layer, per physics step, and per frame
// after all per-frame updates. Components are called bucket by bucket, 0 first, and in
// registration order within a bucket; only those on an active object, enabled, on a layer
// in `layerMask` whose play flag is set.
//
// Registrations and removals made while a pass runs wait for the end of the late pass. A
// component whose removal waits is no longer called, and one destroyed without leaving is
// skipped and dropped, so no pass ever calls a destroyed component. Removal finds a
// component in the bucket it joined, whatever its order reads by then.
class UpdateSystem : public System {
public:
    static constexpr int kBucketCount = 256;
    // Every layer but the last.
    static constexpr std::uint32_t kDefaultLayerMask = 0x7FFFFFFFu;

    std::uint32_t layerMask = kDefaultLayerMask;

    void Register(BaseComponent* component);
    void Unregister(BaseComponent* component);
    int Count() const { return _count; }

    // 0 or false, and an error, for a layer name the engine does not know.
    float GetScaleTime(std::string_view layerName) const;
    bool GetPlayState(std::string_view layerName) const;
    // Set the time scale or play flag of every layer in the mask.
    void SetScaleTime(std::uint32_t mask, float value);
    void SetPlayState(std::uint32_t mask, bool value);

    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;

    static void Describe(TypeBuilder<UpdateSystem>& type) {
        type.Field("layerMask", &UpdateSystem::layerMask);
    }

private:
    using Handle = Ref<BaseComponent>;

    template <class Call>
    void RunPass(bool BaseComponent::*wanted, Call&& call);
    bool IsUpdateable(const BaseComponent& component) const;
    void ApplyDeferredChanges();

    ComponentList::Entry* EntryOf(const Handle& component);
    bool IsWaitingToJoin(const Handle& component) const;
    void Insert(const Handle& component, std::uint8_t bucket);
    void Erase(const Handle& component);
    void Leave(ComponentList::Entry& entry);
    void Stay(ComponentList::Entry& entry);

    int LayerOf(std::string_view layerName) const;
    template <class F>
    static void ForEachLayerIn(std::uint32_t mask, F&& visit);
    static std::uint64_t KeyOf(const Handle& component);

    std::array<ComponentList, kBucketCount> _componentList;
    std::vector<Handle> _componentsToAdd;
    std::vector<Handle> _componentsToRemove;
    // The bucket each registered component joined.
    std::unordered_map<std::uint64_t, std::uint8_t> _bucketOf;
    std::array<float, LayerTable::kLayerCount> _scaleTimes = Filled(1.0f);
    std::array<bool, LayerTable::kLayerCount> _playStates = Filled(true);
    int _count = 0;
    bool _isIterating = false;

    template <class T>
    static constexpr std::array<T, LayerTable::kLayerCount> Filled(T value) {
        std::array<T, LayerTable::kLayerCount> filled{};
        filled.fill(value);
        return filled;
    }
};

}  // namespace brickfall
