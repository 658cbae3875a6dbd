#pragma once

#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"

namespace brickfall {

class LayerTable;
class PhysicsWorld;

// The designer's names of the object layers and the layer pairs that never collide, read
// once at start-up into the engine's layer table and the physics world. Layer 0 is always
// "Default"; layers left out stay unnamed, and every pair not listed collides.
class LayerSettings {
public:
    struct Layer {
        int layer = 0;
        std::string name;
        static void Describe(TypeBuilder<Layer>& type) {
            type.Field("layer", &Layer::layer).Field("name", &Layer::name);
        }
    };

    std::vector<Layer> layers;
    // Pairs of layer names, [a, b]; a layer may be paired with itself.
    std::vector<std::vector<std::string>> ignoredCollisions;

    // Indices in 0..31, each index and name once, layer 0 "Default", and pairs of two
    // named layers.
    void Validate(ReadContext& context) const;
    void ApplyTo(LayerTable& table, PhysicsWorld& physics) const;

    static void Describe(TypeBuilder<LayerSettings>& type) {
        type.Field("layers", &LayerSettings::layers)
            .Field("ignoredCollisions", &LayerSettings::ignoredCollisions);
    }

private:
    // The index of a named layer (the ones listed, and "Default"), or -1.
    int IndexOf(const std::string& name) const;
    void ValidateLayer(std::size_t at, ReadContext& context) const;
    void ValidatePair(const std::vector<std::string>& pair, ReadContext& context) const;
};

}  // namespace brickfall
