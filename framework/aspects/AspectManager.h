#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/aspects/AspectType.h"

namespace brickfall {

class Engine;

// For every aspect, the objects registered with it, in registration order (an object may be
// listed more than once). One per engine.
class AspectManager {
public:
    using ObjectList = std::vector<Ref<GameObject>>;

    static AspectManager& Of(Engine& engine);

    // False (and an error) for an empty aspect.
    bool Add(GameObject& object, const AssetRef<AspectType>& aspect);
    // Removes the object's first listing; an error when the aspect has no list at all.
    void Remove(GameObject& object, const AssetRef<AspectType>& aspect);
    // The aspect's own list, which later changes show through; none when no object was
    // ever added with it.
    std::shared_ptr<const ObjectList> GetObjectsWithAspect(
        const AssetRef<AspectType>& aspect) const;

private:
    struct Listing {
        // Keeps the asset alive, so its address stays its identity.
        AssetRef<AspectType> aspect;
        std::shared_ptr<ObjectList> objects;
    };

    std::map<const AspectType*, Listing> _aspectsDict;
};

}  // namespace brickfall
