#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"

namespace brickfall {

class Engine;
class GameObject;
class ReadContext;
class Scene;
class SceneManager;
class TypeRegistry;

// The designer data under one assets folder, one per engine: data assets (settings,
// indexes), templates and scenes, each loaded once and shared. Paths are relative to the
// folder and have no extension ("settings/game", "templates/pickups/star").
//
// A fault in a file logs one error naming the file, the object path and the field, and the
// caller gets none; nothing half-built is left behind. Templates are kept as inactive
// trees under a hidden holder, so they never wake and active-object searches skip them.
class AssetDatabase {
public:
    static constexpr const char* kScenesFolder = "scenes";
    static constexpr const char* kTemplatesFolder = "templates";
    // Example scenes, one file each directly in here; the data they name sits in subfolders.
    static constexpr const char* kExamplesFolder = "examples";

    AssetDatabase(Engine& engine, std::filesystem::path root);
    static AssetDatabase& Install(Engine& engine, std::filesystem::path root);
    // None when no database was installed.
    static AssetDatabase* Of(Engine& engine);

    const std::filesystem::path& root() const { return _root; }

    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view path) {
        return std::static_pointer_cast<T>(LoadAsset(path, typeid(T)));
    }
    std::shared_ptr<void> LoadAsset(std::string_view path, std::type_index type);
    // The template's inactive root, to instantiate.
    GameObject* LoadTemplate(std::string_view path);
    // Builds a scene file's objects into `scene`; false (scene left empty) on a fault.
    bool BuildScene(std::string_view path, Scene& scene);
    // Every file in scenes/ (or in another folder of scenes) becomes a scene named after it
    // in PascalCase ("scenes/bootstrap" is "Bootstrap").
    void RegisterScenes(SceneManager& scenes, std::string_view folder = kScenesFolder);

    // Loads every file under the folder and returns every problem found, each naming its
    // file; empty when all is well.
    std::vector<std::string> CheckAll();

    // Loader side: another asset named from inside a file; fails `from` when it can't load.
    std::shared_ptr<void> RequireAsset(std::string_view path, std::type_index type,
                                       const ReadContext& from);
    GameObject& RequireTemplate(std::string_view path, const ReadContext& from);

private:
    struct LoadedAsset {
        std::type_index type;
        std::shared_ptr<void> asset;
    };

    template <class Load>
    auto Reported(Load&& load) -> decltype(load());
    std::string FileName(const std::string& path) const;
    nlohmann::json ReadFile(const std::string& path) const;
    // Guards against a file that needs itself.
    template <class Load>
    auto Loading(const std::string& path, Load&& load) -> decltype(load());
    const LoadedAsset& LoadAssetFile(const std::string& path);
    GameObject& LoadTemplateFile(const std::string& path);
    void BuildSceneFile(const std::string& path, Scene& scene, GameObject* under);
    static std::string Checked(std::string_view path);
    std::string NotA(std::type_index type) const;
    // Loads what a file names; a fault fails `from`, quoting the other file's error.
    template <class Load>
    auto Required(std::string_view path, const ReadContext& from, Load&& load)
        -> decltype(load(std::string()));
    void CheckFile(const std::string& path);
    GameObject& Holder();

    Engine& _engine;
    TypeRegistry& _registry;
    std::filesystem::path _root;
    std::map<std::string, LoadedAsset, std::less<>> _assets;
    std::map<std::string, Ref<GameObject>, std::less<>> _templates;
    std::set<std::string, std::less<>> _loading;
    Ref<GameObject> _holder;
};

}  // namespace brickfall
