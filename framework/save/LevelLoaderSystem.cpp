/*
 * Turns a level file into live objects. LoadLevel resolves the path, reads the text, finds the
 * template index and parses the records, and only then starts building. BuildObject instantiates
 * each object's template and passes its records one by one to Restore, which puts the saved state
 * into the matching component. Failures before building end the load; failures inside it skip just
 * the object or record concerned.
 */
#include "framework/save/LevelLoaderSystem.h"

#include <fstream>
#include <sstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/ServiceLocator.h"
#include "framework/resources/ResourcesSystem.h"
#include "framework/save/ComponentDataTypes.h"
#include "framework/save/Entity.h"
#include "framework/save/ISaveLoad.h"
#include "framework/save/SavedComponents.h"
#include "framework/save/SceneDataJson.h"
#include "framework/save/SceneEntities.h"

namespace brickfall {
namespace {

// None only when the file can't be opened; an empty file gives an empty string, which goes on to
// the parser. Binary mode keeps line endings as they are stored.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

}  // namespace

std::map<std::string, Ref<Entity>> LevelLoaderSystem::GetAllEntitiesInScene() const {
    return SceneEntities::ById(engine());
}

// Each return of false comes before the first BuildObject call, so a refused file adds no objects.
// True means the file was parsed, even if some of its objects were skipped.
bool LevelLoaderSystem::LoadLevel(std::string_view filePath) {
    const std::optional<std::filesystem::path> file = LevelFileOf(filePath);
    if (!file) {
        return false;
    }
    const std::optional<std::string> text = ReadText(*file);
    if (!text) {
        Log::Error(file->string() + ": no such file", this);
        return false;
    }
    const ResourcesDataBase* index = TemplateIndex();
    if (!index) {
        return false;
    }
    const SceneDataJson::Result level =
        SceneDataJson::Read(*text, ComponentDataTypes::Of(engine()), file->string());
    if (!level.data) {
        Log::Error(level.error, this);
        return false;
    }
    for (const ObjectData& object : level.data->objects) {
        BuildObject(object, *index);
    }
    return true;
}

std::optional<std::filesystem::path> LevelLoaderSystem::LevelFileOf(
    std::string_view filePath) const {
    // Has to come before the join below: joining an absolute path with operator/ would discard the
    // assets root.
    if (!AssetPath::IsValid(filePath)) {
        Log::Error("[LevelLoaderSystem] '" + std::string(filePath) +
                       "' is not an asset path (relative, '/'-separated, no '..')",
                   this);
        return std::nullopt;
    }
    const AssetDatabase* assets = AssetDatabase::Of(engine());
    if (!assets) {
        Log::Error("[LevelLoaderSystem] No assets folder is open", this);
        return std::nullopt;
    }
    // The extension is appended as text, so a dot in the name survives: "maps/a.b" becomes
    // "maps/a.b.level" under the root.
    return assets->root() / (std::string(filePath) + kLevelExtension);
}

const ResourcesDataBase* LevelLoaderSystem::TemplateIndex() const {
    const ResourcesSystem* resources = ServiceLocator::GetSystem<ResourcesSystem>(engine());
    // Covers both a missing system and a system whose database reference is empty; they share one
    // error.
    const ResourcesDataBase* index = resources ? resources->dataBase.Get() : nullptr;
    if (!index) {
        Log::Error(
            "[LevelLoaderSystem] No ResourcesSystem with a resources database to find "
            "templates in",
            this);
    }
    return index;
}

void LevelLoaderSystem::BuildObject(const ObjectData& object,
                                    const ResourcesDataBase& index) const {
    const std::string* path = index.GetResourcePathByGuid(object.templateId);
    if (!path) {
        Log::Error("Prefab " + object.objectName + " (" + object.templateId +
                       ") not found in resources data base.",
                   this);
        return;
    }
    // The asset database is used without a null check because LevelFileOf has already ended the
    // load when there is none.
    const GameObject* original = AssetDatabase::Of(engine())->LoadTemplate(*path);
    if (!original) {
        return;  // the loader has said why
    }
    GameObject& built = Instantiator::Instantiate(*original);
    built.SetName(object.objectName);
    const Ref<GameObject> handle(built);
    for (const std::unique_ptr<ComponentData>& record : object.components) {
        // A restored record may change the scene; the handle tells whether the object stays.
        if (GameObject* live = handle.Get()) {
            Restore(*live, object.id, *record);
        }
    }
}

void LevelLoaderSystem::Restore(GameObject& object, const std::string& id,
                                const ComponentData& record) {
    // Unlike loading a saved state, which only finds components, this may add one the template
    // lacks.
    ISaveLoad* target = SavedComponents::FindOrAdd(object, record.name);
    if (!target) {
        Log::Info("Unable to create component " + record.name);
        return;
    }
    target->SetSaveData(record);
    // The identifier belongs to the object's data, not to the Entity record, so it is set
    // separately once the pose is restored. An object without an Entity record never gets here,
    // and its identifier from the file goes unused.
    if (auto* entity = dynamic_cast<Entity*>(target)) {
        entity->SetId(id);
    }
}

}  // namespace brickfall
