/*
 * Binds the names used in data to C++ classes, five of them components and one an asset.
 */
#include "framework/update/UpdateTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "framework/aspects/AspectType.h"
#include "framework/aspects/Aspects.h"
#include "framework/aspects/ProximitySense.h"
#include "framework/update/LinearMover.h"
#include "framework/update/TransformFollower.h"
#include "framework/update/UpdateSystem.h"

namespace brickfall {

void UpdateTypes::Register(TypeRegistry& registry) {
    // The string is the name data uses, so changing it breaks data that mentions it; renaming the
    // class does not.
    registry.AddComponent<UpdateSystem>("UpdateSystem");
    registry.AddComponent<LinearMover>("LinearMover");
    registry.AddComponent<TransformFollower>("TransformFollower");
    registry.AddAsset<AspectType>("AspectType");
    registry.AddComponent<Aspects>("Aspects");
    registry.AddComponent<ProximitySense>("ProximitySense");
}

}  // namespace brickfall
