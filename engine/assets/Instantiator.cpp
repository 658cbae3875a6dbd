/*
 * Clones an object tree in two passes. Clone walks the originals recursively, creates objects and
 * components, and records each pair in the CloneMap; CopyFields then seals the map and copies
 * component fields, moving inner references onto the clones. Instantiate runs both passes within
 * one lifecycle batch, and CopyFields has to come last because a field may refer to an object
 * created later in the walk.
 */
#include "engine/assets/Instantiator.h"

#include <vector>

#include "engine/assets/CloneMap.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace brickfall {
namespace {

struct ClonedComponent {
    const ComponentType* type;
    Component* original;
    Component* clone;
};

class TreeCloner {
public:
    explicit TreeCloner(const TypeRegistry& registry) : _registry(registry) {}

    GameObject& Clone(const GameObject& original, Scene& scene, Transform* parent) {
        GameObject& clone = original.engine().CreateGameObject(original.name(), scene);
        _clones.Add(original, clone);
        _clones.Add(original.transform(), clone.transform());
        clone.SetTag(original.tag());
        clone.SetLayer(original.layer());
        if (parent) {
            clone.transform().SetParent(parent, false);
        }
        // The local pose is written after parenting, so the clone ends with the original's local
        // values under its new parent.
        CopyPose(original.transform(), clone.transform());
        if (!original.activeSelf()) {
            clone.SetActive(false);
        }
        for (const auto& component : original.components()) {
            CloneComponent(*component, clone);
        }
        for (Transform* child : original.transform().children()) {
            Clone(child->gameObject(), scene, &clone.transform());
        }
        return clone;
    }

    // Fields are copied once every clone exists, so references can find their targets.
    void CopyFields() {
        _clones.Seal();
        for (const ClonedComponent& pair : _components) {
            pair.type->fields->Copy(pair.type->target(*pair.original),
                                    pair.type->target(*pair.clone), _clones);
        }
    }

private:
    static void CopyPose(const Transform& from, Transform& to) {
        to.SetLocalPosition(from.localPosition());
        to.SetLocalRotation(from.localRotation());
        to.SetLocalScale(from.localScale());
    }

    void CloneComponent(Component& original, GameObject& clone) {
        // The new object already has its own transform, which Clone has mapped and posed, so only
        // the other components are created here.
        if (&original == &original.transform()) {
            return;
        }
        const ComponentType* type = _registry.FindComponent(typeid(original));
        // A component skipped here never enters the clone map, so copied references to it still
        // point at the original.
        if (!type) {
            Log::Error("Can't clone the " + TypeName::Short(typeid(original)) + " of '" +
                           original.name() + "': its type is not registered",
                       &original);
            return;
        }
        Component* component = clone.AddComponent(type->create());
        // The enabled flag is held by Behaviour and is copied here, apart from the registered
        // fields that CopyFields handles.
        if (const Behaviour* behaviour = original.AsBehaviour()) {
            component->AsBehaviour()->SetEnabled(behaviour->enabled());
        }
        _clones.Add(original, *component);
        _components.push_back({type, &original, component});
    }

    const TypeRegistry& _registry;
    CloneMap _clones;
    std::vector<ClonedComponent> _components;
};

}  // namespace

GameObject& Instantiator::Instantiate(const GameObject& original, Transform* parent) {
    Engine& engine = original.engine();
    Scene& scene = parent ? parent->gameObject().scene() : engine.scenes().GetActiveScene();
    LifecycleBatch batch(engine.lifecycle());
    TreeCloner cloner(TypeRegistry::Of(engine));
    GameObject& clone = cloner.Clone(original, scene, parent);
    cloner.CopyFields();
    return clone;
}

GameObject& Instantiator::Instantiate(const GameObject& original, const glm::vec3& position,
                                      const glm::quat& rotation, Transform* parent) {
    Engine& engine = original.engine();
    // This batch opens before the inner call and outlasts it, so the world pose is set while a
    // batch is still open. The pose replaces the root's copied position and rotation, and the
    // copied local scale is not set again.
    LifecycleBatch batch(engine.lifecycle());
    GameObject& clone = Instantiate(original, parent);
    clone.transform().SetPositionAndRotation(position, rotation);
    return clone;
}

}  // namespace brickfall
