/*
 * Builds game objects from JSON descriptions. Read chooses between a plain object and a template
 * instance; either way the root exists first, and Fill then sends each key through FillField to
 * the reader for it. Children lead back into Read, while new components and overrides of existing
 * ones meet in ReadFields. The shared ReadContext carries the object and field path for error
 * messages and the owner of the fields being read, so scopes must open and close in step with the
 * descent.
 */
#include "engine/assets/ObjectReader.h"

#include <algorithm>
#include <array>

#include "engine/assets/AssetError.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/FieldLimits.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"

namespace brickfall {
namespace {

// These keys are accepted on plain objects and instances alike. ReadCommonField treats the last of
// them, "scale", as its fallback, so a name added here needs its own branch there or it would be
// read as a scale.
constexpr std::array<std::string_view, 7> kCommonFields = {
    "name", "tag", "layer", "active", "position", "rotation", "scale"};

bool IsCommonField(std::string_view name) {
    return std::find(kCommonFields.begin(), kCommonFields.end(), name) != kCommonFields.end();
}

// Keeps the object path of the error messages in step with the reader's descent.
class ObjectScope {
public:
    ObjectScope(ReadContext& context, std::string_view name) : _context(context) {
        _context.PushObject(name);
    }
    ~ObjectScope() { _context.PopObject(); }
    // A copy would pop the same object name a second time, so copying is ruled out.
    ObjectScope(const ObjectScope&) = delete;
    ObjectScope& operator=(const ObjectScope&) = delete;

private:
    ReadContext& _context;
};

// Removes a half-built object when its build fails.
template <class Build>
GameObject& Guarded(GameObject& object, Build&& build) {
    // The caller creates the object before the guarded step, so a failure in the build has
    // something to remove. The same error is then thrown on, and the caller never receives a
    // reference to the destroyed object.
    try {
        build();
    } catch (const AssetError&) {
        object.engine().DestroyImmediate(object);
        throw;
    }
    return object;
}

GameObject& ReadPlainRoot(Engine& engine, const std::string& name, Scene& scene,
                          Transform* parent) {
    GameObject& object = engine.CreateGameObject(name, scene);
    if (parent) {
        object.transform().SetParent(parent, false);
    }
    return object;
}

}  // namespace

GameObject& ObjectReader::Read(const nlohmann::json& node, Scene& scene, Transform* parent) {
    if (!node.is_object()) {
        _context.Fail("expected an object description, got " + node.dump());
    }
    // The mere presence of the key decides: "instance": null still goes to ReadInstance, where
    // Text refuses it.
    return node.contains("instance") ? ReadInstance(node, parent) : ReadPlain(node, scene, parent);
}

GameObject& ObjectReader::ReadPlain(const nlohmann::json& node, Scene& scene, Transform* parent) {
    // The name is read before anything is created, because both the object and the error path need
    // it. A name that is not a string therefore fails with no object to clean up. Fill meets the
    // key again and sets the same name once more.
    std::string name = "GameObject";
    if (node.contains("name")) {
        FieldScope scope(_context, "name");
        name = FieldCodecs::Text(node["name"], _context);
    }
    ObjectScope scope(_context, name);
    GameObject& object = ReadPlainRoot(scene.engine(), name, scene, parent);
    return Guarded(object, [&] { Fill(node, object, false); });
}

GameObject& ObjectReader::ReadInstance(const nlohmann::json& node, Transform* parent) {
    // The lambda limits the "instance" scope to finding the template, so errors in the other keys
    // are not reported under that field.
    const GameObject& source = [&]() -> const GameObject& {
        FieldScope scope(_context, "instance");
        return _context.RequireTemplate(FieldCodecs::Text(node["instance"], _context));
    }();
    GameObject& object = Instantiator::Instantiate(source, parent);
    // This name only labels error messages. One that is not a string falls back to the template's
    // name here and is refused later, when Fill reads the key.
    ObjectScope scope(_context, node.contains("name") && node["name"].is_string()
                                    ? node["name"].get<std::string>()
                                    : source.name());
    return Guarded(object, [&] { Fill(node, object, true); });
}

void ObjectReader::Fill(const nlohmann::json& node, GameObject& object, bool instance) {
    // nlohmann::json iterates keys in sorted order, not file order: "active" comes first, then
    // "children", then "components". Children are thus built before their parent's own components,
    // and a reader can't count on a key written earlier in the file having been handled.
    for (const auto& item : node.items()) {
        _context.Collecting([&] { FillField(item.key(), item.value(), object, instance); });
    }
}

void ObjectReader::FillField(const std::string& name, const nlohmann::json& value,
                             GameObject& object, bool instance) {
    if (IsCommonField(name)) {
        ReadCommonField(name, value, object);
    } else if (instance && name == "instance") {
        // ReadInstance has already used this key; accepting it here keeps it from being reported
        // as unknown.
        return;
    } else if (instance && name == "overrides") {
        ReadOverrides(value, object);
    } else if (!instance && name == "components") {
        ReadComponents(value, object);
    } else if (!instance && name == "children") {
        ReadChildren(value, object);
    } else {
        // "components" and "children" on an instance land here too, as does "overrides" on a plain
        // object.
        FieldScope scope(_context, name);
        _context.Fail(instance ? "unknown field of a template instance" : "unknown field");
    }
}

void ObjectReader::ReadCommonField(std::string_view name, const nlohmann::json& value,
                                   GameObject& object) {
    FieldScope scope(_context, name);
    Transform& transform = object.transform();
    if (name == "name") {
        object.SetName(FieldCodecs::Text(value, _context));
    } else if (name == "tag") {
        object.SetTag(FieldCodecs::Text(value, _context));
    } else if (name == "layer") {
        // A layer may be given by name or by number, and both forms pass through the same IsValid
        // check before use.
        const int layer = value.is_string()
                              ? object.engine().layers().NameToLayer(value.get<std::string>())
                              : static_cast<int>(FieldCodecs::Integer(value, _context));
        if (!LayerTable::IsValid(layer)) {
            _context.Fail("no layer " + value.dump());
        }
        object.SetLayer(layer);
    } else if (name == "active") {
        bool active = true;
        FieldCodec<bool>::Read(value, active, _context);
        object.SetActive(active);
    } else {
        glm::vec3 vector;
        FieldCodec<glm::vec3>::Read(value, vector, _context);
        if (name == "position") {
            transform.SetLocalPosition(vector);
        } else if (name == "rotation") {
            transform.SetLocalEulerAngles(vector);
        } else {
            // Zero is a thing shown later by a tween (the countdown's digits); below is a mirror
            // the renderer and the physics can't use.
            FieldLimits::AtLeast(0.0).Check(vector, _context);
            transform.SetLocalScale(vector);
        }
    }
}

void ObjectReader::ReadComponents(const nlohmann::json& list, GameObject& object) {
    FieldScope scope(_context, "components");
    if (!list.is_array()) {
        _context.Fail("expected a list of components, got " + list.dump());
    }
    FieldCodecs::CheckLength(list, _context);
    for (std::size_t index = 0; index < list.size(); ++index) {
        FieldScope entryScope(_context, index);
        _context.Collecting([&] { ReadComponent(list[index], object); });
    }
}

void ObjectReader::ReadComponent(const nlohmann::json& entry, GameObject& object) {
    if (!entry.is_object() || !entry.contains("type")) {
        _context.Fail("a component needs a \"type\"");
    }
    const std::string& typeName = FieldCodecs::Text(entry["type"], _context);
    const ComponentType* type = _registry.FindComponent(typeName);
    if (!type) {
        _context.Fail("unknown component type '" + typeName + "'");
    }
    // The component is attached before its fields are read, since ReadFields fills it in place.
    // "type" is passed as skipped because it picks the component and is not one of its fields.
    Component& component = *object.AddComponent(type->create());
    ReadFields(entry, component, object, {"type"});
}

void ObjectReader::ReadChildren(const nlohmann::json& list, GameObject& object) {
    if (!list.is_array()) {
        FieldScope scope(_context, "children");
        _context.Fail("expected a list of objects, got " + list.dump());
    }
    {
        // This scope closes before the loop, so "children" is no longer open as a field while each
        // child adds its own object name to the error path.
        FieldScope scope(_context, "children");
        FieldCodecs::CheckLength(list, _context);
    }
    for (const nlohmann::json& child : list) {
        _context.Collecting([&] { Read(child, object.scene(), &object.transform()); });
    }
}

void ObjectReader::ReadOverrides(const nlohmann::json& list, GameObject& instance) {
    FieldScope scope(_context, "overrides");
    if (!list.is_array()) {
        _context.Fail("expected a list of component overrides, got " + list.dump());
    }
    // Entries have no Collecting step of their own, unlike those in ReadComponents, so a Fail
    // raised directly in this loop ends it and later entries are not read.
    for (std::size_t index = 0; index < list.size(); ++index) {
        FieldScope entryScope(_context, index);
        const nlohmann::json& entry = list[index];
        if (!entry.is_object() || !entry.contains("type")) {
            _context.Fail("an override needs the \"type\" of the component it changes");
        }
        std::string path;
        if (entry.contains("path")) {
            FieldScope pathScope(_context, "path");
            path = FieldCodecs::Text(entry["path"], _context);
        }
        Transform* target = instance.transform().Find(path);
        if (!target) {
            _context.Fail("the instance has no object at '" + path + "'");
        }
        const std::string& typeName = FieldCodecs::Text(entry["type"], _context);
        const ComponentType* type = _registry.FindComponent(typeName);
        const auto& components = target->gameObject().components();
        // The exact type must match, so naming a base type does not find a derived component. With
        // two components of one type, the first is changed. An unknown type name leaves type null,
        // matches nothing and ends in the same error as a missing component.
        const auto found = std::find_if(components.begin(), components.end(), [&](const auto& c) {
            return type && std::type_index(typeid(*c)) == type->type;
        });
        if (found == components.end()) {
            _context.Fail("the object at '" + path + "' has no " + typeName + " to override");
        }
        ReadFields(entry, **found, target->gameObject(), {"type", "path"});
    }
}

void ObjectReader::ReadFields(const nlohmann::json& entry, Component& component, GameObject& object,
                              std::vector<std::string_view> skipped) {
    // The lookup is not checked for null because both callers have already found the component's
    // type in the registry.
    const ComponentType& type = *_registry.FindComponent(typeid(component));
    // Reference paths start from the object that holds the field, so the owner has to be set
    // before any field is read. It is set anew for each component because reading other objects
    // changes it.
    _context.SetOwner(&object);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        // The flag belongs to Behaviour, so it is read here and kept from the type's own fields.
        // On a component that is no Behaviour, "enabled" is not skipped and reaches the field
        // reader like any other key. The list is taken by value, so adding to it does not affect
        // the caller.
        skipped.push_back("enabled");
        if (entry.contains("enabled")) {
            FieldScope scope(_context, "enabled");
            bool enabled = true;
            FieldCodec<bool>::Read(entry["enabled"], enabled, _context);
            behaviour->SetEnabled(enabled);
        }
    }
    type.fields->Read(entry, type.target(component), _context, skipped);
}

}  // namespace brickfall
