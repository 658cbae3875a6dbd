#pragma once

#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "framework/aspects/AspectType.h"

namespace brickfall {

// The aspects of its object. They are registered with the AspectManager when the component
// is created and through Register; AddAspect and RemoveAspect change only this list. When
// destroyed it takes back exactly what it registered, so the manager never keeps a
// destroyed object.
class Aspects : public Behaviour {
public:
    void Register(const AssetRef<AspectType>& aspect);
    void Unregister(const AssetRef<AspectType>& aspect);

    // An aspect of the list has the same asset name.
    bool HasAspect(const AssetRef<AspectType>& aspectType) const;
    void AddAspect(const AssetRef<AspectType>& aspectType);
    void RemoveAspect(const AssetRef<AspectType>& aspectType);
    const std::vector<AssetRef<AspectType>>& aspectTypes() const { return _aspectTypes; }

    static void Describe(TypeBuilder<Aspects>& type) {
        type.Field("_aspectTypes", &Aspects::_aspectTypes);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<AssetRef<AspectType>> _aspectTypes;
    // What the manager lists this object under, once per registration.
    std::vector<AssetRef<AspectType>> _registered;
};

}  // namespace brickfall
