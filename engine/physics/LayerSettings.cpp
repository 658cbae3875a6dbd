/*
 * Checks the layer names and ignored pairs read from data, then writes them into the layer table
 * and the physics world. Validate reports problems through the read context, with scopes naming
 * the field and entry at fault. Pairs hold names, so both checking and applying turn them into
 * numbers through IndexOf.
 */
#include "engine/physics/LayerSettings.h"

#include <algorithm>

#include "engine/assets/ReadContext.h"
#include "engine/core/LayerTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {
namespace {

constexpr const char* kDefaultLayer = "Default";

}  // namespace

int LayerSettings::IndexOf(const std::string& name) const {
    const auto found = std::find_if(layers.begin(), layers.end(),
                                    [&](const Layer& layer) { return layer.name == name; });
    // A listed entry wins; the built-in name resolves to 0 even when the list leaves it out, and
    // an unknown name gives -1.
    if (found != layers.end()) {
        return found->layer;
    }
    return name == kDefaultLayer ? 0 : -1;
}

void LayerSettings::ValidateLayer(std::size_t at, ReadContext& context) const {
    const Layer& layer = layers[at];
    const auto earlier = layers.begin() + static_cast<std::ptrdiff_t>(at);
    if (!LayerTable::IsValid(layer.layer)) {
        FieldScope field(context, "layer");
        context.Fail("layer " + std::to_string(layer.layer) + " is outside 0.." +
                     std::to_string(LayerTable::kLayerCount - 1));
    }
    FieldScope field(context, "name");
    if (layer.name.empty()) {
        context.Fail("a layer needs a name");
    }
    // Both must hold or neither: 0 with "Default" and 3 with "Debris" pass, while 0 with "Debris"
    // and 3 with "Default" fail.
    if ((layer.layer == 0) != (layer.name == kDefaultLayer)) {
        context.Fail("layer 0 is \"Default\", and no other layer is");
    }
    // Looks only at entries before this one, so a repeat is reported at the later entry and an
    // entry never clashes with itself.
    if (std::any_of(layers.begin(), earlier, [&](const Layer& other) {
            return other.layer == layer.layer || other.name == layer.name;
        })) {
        context.Fail("layer " + std::to_string(layer.layer) + " \"" + layer.name +
                     "\" repeats an earlier layer's number or name");
    }
}

void LayerSettings::ValidatePair(const std::vector<std::string>& pair, ReadContext& context) const {
    if (pair.size() != 2) {
        context.Fail("a pair is two layer names, [a, b]");
    }
    for (std::size_t side = 0; side < 2; ++side) {
        if (IndexOf(pair[side]) < 0) {
            // The scope carries the side, 0 or 1, so the message points at the wrong name within
            // the pair.
            FieldScope field(context, side);
            context.Fail("no layer named \"" + pair[side] + "\"");
        }
    }
}

void LayerSettings::Validate(ReadContext& context) const {
    for (std::size_t at = 0; at < layers.size(); ++at) {
        FieldScope list(context, "layers");
        FieldScope entry(context, at);
        ValidateLayer(at, context);
    }
    for (std::size_t at = 0; at < ignoredCollisions.size(); ++at) {
        FieldScope list(context, "ignoredCollisions");
        FieldScope entry(context, at);
        ValidatePair(ignoredCollisions[at], context);
    }
}

void LayerSettings::ApplyTo(LayerTable& table, PhysicsWorld& physics) const {
    for (const Layer& layer : layers) {
        table.SetLayerName(layer.layer, layer.name);
    }
    for (const std::vector<std::string>& pair : ignoredCollisions) {
        if (pair.size() == 2) {
            physics.IgnoreLayerCollision(IndexOf(pair[0]), IndexOf(pair[1]));
        }
    }
}

}  // namespace brickfall
