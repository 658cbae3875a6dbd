#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace brickfall {

class Component;
class GameObject;
class ReadContext;
class Scene;
class Transform;
class TypeRegistry;

// Builds scene objects from the object grammar shared by templates and scenes: plain
// objects (name, tag, layer, active, pose, components, children) and instances of other
// templates with overrides. On a fault it removes what it built and fails the context.
class ObjectReader {
public:
    ObjectReader(const TypeRegistry& registry, ReadContext& context)
        : _registry(registry), _context(context) {}

    GameObject& Read(const nlohmann::json& node, Scene& scene, Transform* parent);

private:
    GameObject& ReadPlain(const nlohmann::json& node, Scene& scene, Transform* parent);
    GameObject& ReadInstance(const nlohmann::json& node, Transform* parent);
    // Reads every field of the object; a fault in one is kept and the next is read.
    void Fill(const nlohmann::json& node, GameObject& object, bool instance);
    void FillField(const std::string& name, const nlohmann::json& value, GameObject& object,
                   bool instance);
    void ReadCommonField(std::string_view name, const nlohmann::json& value, GameObject& object);
    void ReadComponents(const nlohmann::json& list, GameObject& object);
    void ReadComponent(const nlohmann::json& entry, GameObject& object);
    void ReadChildren(const nlohmann::json& list, GameObject& object);
    void ReadOverrides(const nlohmann::json& list, GameObject& instance);
    void ReadFields(const nlohmann::json& entry, Component& component, GameObject& object,
                    std::vector<std::string_view> skipped);

    const TypeRegistry& _registry;
    ReadContext& _context;
};

}  // namespace brickfall
