/*
 * Loads the JSON files under one root into shared data assets, inactive template trees and scene
 * objects. LoadAsset, LoadTemplate, BuildScene and RegisterScenes run inside Reported, which logs
 * an AssetError and returns an empty result; RequireAsset and RequireTemplate go through Required,
 * which passes the fault to the file that named the other. Both ways lead to the same loaders,
 * where Loading tracks the open paths to stop cycles. Assets and templates are cached only after
 * loading without a fault, while scenes are read again for each build.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/ObjectReader.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/core/Log.h"

namespace brickfall {
namespace {

// "game_scene" -> "GameScene".
std::string PascalCase(std::string_view snake) {
    std::string name;
    bool upper = true;
    for (char c : snake) {
        if (c == '_') {
            upper = true;
            continue;
        }
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values other than EOF.
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

bool IsIn(std::string_view path, std::string_view folder) {
    // The size test makes the index valid, and the slash test keeps "scenes_old/a" out of
    // "scenes".
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

// An example (examples/<name>/) keeps its own scenes/ and templates/ folders.
std::string_view WithoutExampleFolder(std::string_view path) {
    constexpr std::string_view kExamples = "examples/";
    // In "examples/maze/scenes/one" the search starts at index 9, finds the slash at 13 and leaves
    // "scenes/one". "examples/one" has no second slash and comes back whole.
    const std::size_t slash = path.find('/', kExamples.size());
    return path.starts_with(kExamples) && slash != std::string_view::npos ? path.substr(slash + 1)
                                                                          : path;
}

// Scenes live in scenes/, an example's own included; a file right in examples/ is one too.
bool IsSceneFile(std::string_view path) {
    const std::string_view examples = AssetDatabase::kExamplesFolder;
    // "examples/one" counts as a scene, but "examples/maze/data" does not, as it has a slash past
    // index 9.
    return IsIn(WithoutExampleFolder(path), AssetDatabase::kScenesFolder) ||
           (IsIn(path, examples) && path.find('/', examples.size() + 1) == std::string_view::npos);
}

std::vector<std::filesystem::path> JsonFilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error_code overloads end the walk instead of throwing, so a folder that doesn't exist
    // gives an empty list.
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    // Directory order is unspecified; sorting keeps scene registration and the problem list in a
    // stable order.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

AssetDatabase::AssetDatabase(Engine& engine, std::filesystem::path root)
    : _engine(engine), _registry(TypeRegistry::Of(engine)), _root(std::move(root)) {}

AssetDatabase& AssetDatabase::Install(Engine& engine, std::filesystem::path root) {
    return engine.services().Emplace<AssetDatabase>(engine, std::move(root));
}

AssetDatabase* AssetDatabase::Of(Engine& engine) {
    return engine.services().Find<AssetDatabase>();
}

template <class Load>
auto AssetDatabase::Reported(Load&& load) -> decltype(load()) {
    try {
        return load();
    } catch (const AssetError& error) {
        Log::Error(error.what(), nullptr, "assets");
        // Gives a null pointer, false or 0, depending on what `load` returns. Exceptions other
        // than AssetError pass through to the caller.
        return {};
    }
}

std::shared_ptr<void> AssetDatabase::LoadAsset(std::string_view path, std::type_index type) {
    return Reported([&] {
        const LoadedAsset& loaded = LoadAssetFile(Checked(path));
        // Compared on cached assets too, since the typed LoadAsset casts the void pointer without
        // a check of its own.
        if (loaded.type != type) {
            throw AssetError(FileName(std::string(path)) + ": " + NotA(type));
        }
        return loaded.asset;
    });
}

GameObject* AssetDatabase::LoadTemplate(std::string_view path) {
    // Returns an address so that a fault has a null to give back.
    return Reported([&] { return &LoadTemplateFile(Checked(path)); });
}

bool AssetDatabase::BuildScene(std::string_view path, Scene& scene) {
    return Reported([&] {
        BuildSceneFile(Checked(path), scene, nullptr);
        return true;
    });
}

void AssetDatabase::RegisterScenes(SceneManager& scenes, std::string_view folder) {
    Reported([&] {
        for (const std::filesystem::path& file : JsonFilesUnder(_root / Checked(folder))) {
            const std::string path = AssetPath::PathOf(_root, file);
            // The name comes from the stem alone, so files in different subfolders need different
            // stems to get different scene names. The callback copies the path, which outlives
            // this loop, and reads the file only when the scene is built; it also holds `this`, so
            // the database must still exist then.
            scenes.RegisterScene(PascalCase(file.stem().string()),
                                 [this, path](Scene& scene) { BuildScene(path, scene); });
        }
        // Reported returns {} on a fault, which a void lambda would not allow.
        return 0;
    });
}

std::vector<std::string> AssetDatabase::CheckAll() {
    std::vector<std::string> problems;
    for (const std::filesystem::path& file : JsonFilesUnder(_root)) {
        try {
            CheckFile(AssetPath::PathOf(_root, file));
        } catch (const AssetError& error) {
            std::istringstream lines(error.what());
            for (std::string line; std::getline(lines, line);) {
                // A faulty file is not cached, so it fails again for each file that names it; a
                // line already listed is skipped.
                if (std::find(problems.begin(), problems.end(), line) == problems.end()) {
                    problems.push_back(line);
                }
            }
        }
    }
    return problems;
}

void AssetDatabase::CheckFile(const std::string& path) {
    // Only the choice of loader uses the shortened path; the loaders get the full one, which is
    // also the cache key.
    const std::string_view kind = WithoutExampleFolder(path);
    if (IsIn(kind, kTemplatesFolder)) {
        LoadTemplateFile(path);
    } else if (IsSceneFile(path)) {
        // Built asleep under an inactive object, so no Awake touches the world.
        GameObject& scratch =
            _engine.CreateGameObject("(scene check)", _engine.scenes().persistentScene());
        scratch.SetActive(false);
        try {
            BuildSceneFile(path, scratch.scene(), &scratch);
        } catch (const AssetError&) {
            // Removes the scratch object before the fault goes on to CheckAll, so a failed check
            // leaves nothing in the persistent scene.
            _engine.DestroyImmediate(scratch);
            throw;
        }
        _engine.DestroyImmediate(scratch);
    } else {
        LoadAssetFile(path);
    }
}

std::string AssetDatabase::FileName(const std::string& path) const {
    // The extension is appended, not replaced, so "level.1" becomes "level.1.json".
    return (_root / (path + ".json")).string();
}

nlohmann::json AssetDatabase::ReadFile(const std::string& path) const {
    std::ifstream stream(_root / (path + ".json"));
    if (!stream) {
        throw AssetError(FileName(path) + ": no such file");
    }
    std::stringstream text;
    text << stream.rdbuf();
    return JsonText::Parse(text.str(), FileName(path));
}

template <class Load>
auto AssetDatabase::Loading(const std::string& path, Load&& load) -> decltype(load()) {
    // Each load still in progress holds one entry in `_loading`, so its size is the current
    // nesting depth.
    if (static_cast<int>(_loading.size()) >= JsonText::kMaxNesting) {
        throw AssetError(FileName(path) + ": names files nested deeper than " +
                         std::to_string(JsonText::kMaxNesting) + " levels");
    }
    // If a names b and b names a, the second insert of a fails here. Both throws come before the
    // try block, so they leave in place the entry that the outer load still owns.
    if (!_loading.insert(path).second) {
        throw AssetError(FileName(path) + ": refers to itself");
    }
    try {
        // auto&& keeps a reference result a reference, so callers get the cached object itself.
        // The path is released on success and failure alike, which lets two files name the same
        // third one, or a failed load be tried again.
        auto&& result = load();
        _loading.erase(path);
        return result;
    } catch (...) {
        _loading.erase(path);
        throw;
    }
}

std::string AssetDatabase::Checked(std::string_view path) {
    if (!AssetPath::IsValid(path)) {
        throw AssetError("'" + std::string(path) +
                         "' is not an asset path (relative, '/'-separated, no '..')");
    }
    return std::string(path);
}

std::string AssetDatabase::NotA(std::type_index type) const {
    const AssetType* expected = _registry.FindAsset(type);
    // A type that isn't registered falls back to the name the compiler gives it.
    return "is not a " + (expected ? expected->name : std::string(type.name()));
}

template <class Load>
auto AssetDatabase::Required(std::string_view path, const ReadContext& from, Load&& load)
    -> decltype(load(std::string())) {
    std::string checked;
    try {
        // Checked inside the try, so a malformed path is also reported against the file that names
        // it.
        checked = Checked(path);
        return load(checked);
    } catch (const AssetError& error) {
        from.Fail("can't use '" + std::string(path) + "': " + error.what());
    }
}

std::shared_ptr<void> AssetDatabase::RequireAsset(std::string_view path, std::type_index type,
                                                  const ReadContext& from) {
    return Required(path, from, [&](const std::string& checked) {
        const LoadedAsset& loaded = LoadAssetFile(checked);
        if (loaded.type != type) {
            // Thrown inside the lambda so that Required adds the naming file's context, as it does
            // for a failed load.
            throw AssetError("'" + checked + "' " + NotA(type));
        }
        return loaded.asset;
    });
}

GameObject& AssetDatabase::RequireTemplate(std::string_view path, const ReadContext& from) {
    return Required(path, from, [&](const std::string& checked) -> GameObject& {
        return LoadTemplateFile(checked);
    });
}

const AssetDatabase::LoadedAsset& AssetDatabase::LoadAssetFile(const std::string& path) {
    // References into a std::map stay valid as other entries are added, so a result survives the
    // nested loads of further assets.
    if (const auto found = _assets.find(path); found != _assets.end()) {
        return found->second;
    }
    return Loading(path, [&]() -> const LoadedAsset& {
        const nlohmann::json data = ReadFile(path);
        ReadContext context(this, FileName(path));
        // The object test comes first because the lookups after it need an object.
        if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
            context.Fail("a data asset is an object with its \"type\"");
        }
        const std::string& typeName = data["type"].get_ref<const std::string&>();
        const AssetType* type = _registry.FindAsset(typeName);
        if (!type) {
            FieldScope scope(context, "type");
            // Fail has to leave by throwing, as `type` is dereferenced right after this block.
            context.Fail("unknown asset type '" + typeName + "'");
        }
        std::shared_ptr<void> asset = type->create();
        type->fields->Read(data, asset.get(), context, {"type"});
        // Validation runs only when reading raised no problem, so it never judges a partly read
        // asset.
        if (type->validate && context.problemCount() == 0) {
            type->validate(asset.get(), context);
        }
        // Comes before the emplace, so an asset with collected problems doesn't enter the cache.
        context.ThrowCollected();
        return _assets.emplace(path, LoadedAsset{type->type, std::move(asset)}).first->second;
    });
}

GameObject& AssetDatabase::LoadTemplateFile(const std::string& path) {
    // The Ref is tested as well as the entry: a template whose root was destroyed is loaded again.
    if (const auto found = _templates.find(path); found != _templates.end() && found->second) {
        return *found->second;
    }
    return Loading(path, [&]() -> GameObject& {
        const nlohmann::json data = ReadFile(path);
        ReadContext context(this, FileName(path));
        LifecycleBatch batch(_engine.lifecycle());
        GameObject& holder = Holder();
        GameObject& root =
            ObjectReader(_registry, context).Read(data, holder.scene(), &holder.transform());
        try {
            // The tree already exists when collected problems are thrown, so the handler has to
            // destroy it. References are resolved only after the whole tree has been read.
            context.ThrowCollected();
            context.ResolveReferences();
        } catch (const AssetError&) {
            _engine.DestroyImmediate(root);
            throw;
        }
        // Assigned rather than emplaced, because emplace would keep the dead Ref of a destroyed
        // template.
        _templates[path] = Ref<GameObject>(root);
        return root;
    });
}

void AssetDatabase::BuildSceneFile(const std::string& path, Scene& scene, GameObject* under) {
    Loading(path, [&] {
        const nlohmann::json data = ReadFile(path);
        ReadContext context(this, FileName(path));
        if (!data.is_object()) {
            context.Fail("a scene is an object with its list of \"objects\"");
        }
        std::vector<Ref<GameObject>> built;
        try {
            for (const auto& [name, value] : data.items()) {
                // Any key but "objects" fails the file, and the check sits inside the try so that
                // objects already built are removed. An empty object passes and builds nothing.
                if (name != "objects" || !value.is_array()) {
                    FieldScope scope(context, name);
                    context.Fail(name == "objects" ? "expected a list of objects"
                                                   : "unknown field");
                }
                for (const nlohmann::json& node : value) {
                    // A null parent puts the object at the top of the scene; CheckFile passes its
                    // inactive scratch object instead.
                    built.emplace_back(
                        ObjectReader(_registry, context)
                            .Read(node, scene, under ? &under->transform() : nullptr));
                }
            }
            // Waits until the whole list is read, so problems from several objects can be thrown
            // together and references can point to objects later in the list.
            context.ThrowCollected();
            context.ResolveReferences();
        } catch (const AssetError&) {
            for (const Ref<GameObject>& object : built) {
                // Skips objects that are already gone by the time of the cleanup.
                if (object) {
                    _engine.DestroyImmediate(*object);
                }
            }
            throw;
        }
        // Loading stores the result in a variable, so the lambda has to return a value.
        return 0;
    });
}

GameObject& AssetDatabase::Holder() {
    // Made on first use, and again if the holder was destroyed.
    if (!_holder) {
        GameObject& holder =
            _engine.CreateGameObject("(templates)", _engine.scenes().persistentScene());
        // Deactivated before any template is built under it, which is what keeps the templates
        // from waking.
        holder.SetActive(false);
        _holder = Ref<GameObject>(holder);
    }
    return *_holder;
}

}  // namespace brickfall
