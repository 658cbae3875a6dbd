#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetError.h"

namespace brickfall {

class AssetDatabase;
class GameObject;

// Where the loader is in a file (object path and field path) and what it still has to do
// once the whole tree is in place (references by path). Every fault is reported through
// Fail, which names the file, the object and the field.
class ReadContext {
public:
    // Binds a reference once its path is found; false when the target lacks what the
    // reference needs (a component of the field's type).
    using Binder = std::function<bool(GameObject&)>;

    ReadContext(AssetDatabase* database, std::string file);

    [[noreturn]] void Fail(std::string_view problem) const;
    std::string Where() const;
    const std::string& file() const { return _file; }

    void PushObject(std::string_view name);
    void PopObject() { _objects.pop_back(); }
    void PushField(std::string_view name);
    void PushIndex(std::size_t index);
    void PopField() { _fields.pop_back(); }

    // The object whose components are being read; references are relative to it.
    GameObject* owner() const { return _owner; }
    void SetOwner(GameObject* owner) { _owner = owner; }

    // Runs one independent part of the read (a field, a component, a child); its fault is
    // kept and the read goes on, so one pass finds every problem of the file.
    template <class Part>
    void Collecting(Part&& part) {
        try {
            part();
        } catch (const AssetError& error) {
            _problems.emplace_back(error.what());
        }
    }
    std::size_t problemCount() const { return _problems.size(); }
    // Throws every problem kept so far as one error, a line each; nothing when there are none.
    void ThrowCollected();

    void DeferReference(std::string path, std::string expected, Binder bind);
    // Resolves every deferred reference; fails at the first that does not resolve.
    void ResolveReferences();

    // Other assets named by path; Fail when they can't be loaded.
    std::shared_ptr<void> RequireAsset(std::string_view path, std::type_index type) const;
    GameObject& RequireTemplate(std::string_view path) const;

private:
    struct PendingReference {
        std::string where;
        GameObject* owner;
        std::string path;
        std::string expected;
        Binder bind;
    };

    AssetDatabase* _database;
    std::string _file;
    std::vector<std::string> _objects;
    std::vector<std::string> _fields;
    GameObject* _owner = nullptr;
    std::vector<PendingReference> _references;
    std::vector<std::string> _problems;
};

// Pushes a field for one scope.
class FieldScope {
public:
    FieldScope(ReadContext& context, std::string_view name) : _context(context) {
        _context.PushField(name);
    }
    FieldScope(ReadContext& context, std::size_t index) : _context(context) {
        _context.PushIndex(index);
    }
    ~FieldScope() { _context.PopField(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    ReadContext& _context;
};

}  // namespace brickfall
