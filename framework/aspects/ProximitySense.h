#pragma once

#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TypeBuilder.h"
#include "framework/aspects/AspectType.h"
#include "framework/aspects/Sense.h"

namespace brickfall {

// A sense that detects the active objects with one aspect within a distance of its own
// object (never its own object), in the aspect's registration order.
class ProximitySense : public Sense {
public:
    static void Describe(TypeBuilder<ProximitySense>& type) {
        Sense::Describe(type);
        type.Field("_aspect", &ProximitySense::_aspect).Field("_range", &ProximitySense::_range);
    }

protected:
    void UpdateSense(std::vector<Ref<GameObject>>& detectedObjects) override;

private:
    AssetRef<AspectType> _aspect;
    float _range = 1.0f;
};

}  // namespace brickfall
