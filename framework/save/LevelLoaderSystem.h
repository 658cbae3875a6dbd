#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "framework/System.h"

namespace brickfall {

class ComponentData;
class Entity;
class GameObject;
class ResourcesDataBase;
struct ObjectData;

// Builds a level from a level file: saved-state records that also name the template each
// object is made from (by its guid in the resources database) and the object's name. Level
// files lie in the assets folder as "<asset path>.level" and are named by that asset path
// (relative, '/'-separated, no "..", no extension), so none can reach outside the folder.
class LevelLoaderSystem : public System {
public:
    static constexpr const char* kLevelExtension = ".level";
    // The file _InternalLoadLevel builds: the shipped example level.
    static constexpr const char* kTestLevel = "examples/save/save_level_test";

    // Instantiates every object of the file. Records whose template is not indexed, and
    // component records whose type can't be made savable, are logged and skipped. False,
    // with one error naming the file and the field, when the file can't be read at all.
    bool LoadLevel(std::string_view filePath);
    // Level files are written by hand or by tools, never by the running game; this does
    // nothing.
    void SaveLevel() {}
    bool _InternalLoadLevel() { return LoadLevel(kTestLevel); }
    std::map<std::string, Ref<Entity>> GetAllEntitiesInScene() const;

private:
    // None, with an error, for a path that is not an asset path or without an assets folder.
    std::optional<std::filesystem::path> LevelFileOf(std::string_view filePath) const;
    // None, with an error, without a resources database to find templates in.
    const ResourcesDataBase* TemplateIndex() const;
    void BuildObject(const ObjectData& object, const ResourcesDataBase& index) const;
    static void Restore(GameObject& object, const std::string& id, const ComponentData& record);
};

}  // namespace brickfall
