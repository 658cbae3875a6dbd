/*
 * Keeps the position of a read as two stacks of names, objects and fields, and turns them into the
 * prefix of each error. Readers push and pop around each part they read, so the stacks must stay
 * balanced. References by path are queued by DeferReference and bound by ResolveReferences, while
 * faults kept by Collecting leave together through ThrowCollected.
 */
#include "engine/assets/ReadContext.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/core/GameObject.h"

namespace brickfall {
namespace {

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (const std::string& part : parts) {
        // An index attaches to the part before it without a separator: "items", "[2]" and "name"
        // joined with "." give "items[2].name".
        if (!joined.empty() && part.front() != '[') {
            joined += separator;
        }
        joined += part;
    }
    return joined;
}

}  // namespace

ReadContext::ReadContext(AssetDatabase* database, std::string file)
    : _database(database), _file(std::move(file)) {}

std::string ReadContext::Where() const {
    std::string where = _file;
    if (!_objects.empty()) {
        where += ": object '" + Joined(_objects, "/") + "'";
    }
    // With no object on the stack the field follows the file name directly, as in "a.json: field
    // 'speed'"; otherwise it reads "a.json: object 'Root/Arm', field 'speed'".
    if (!_fields.empty()) {
        where +=
            std::string(_objects.empty() ? ":" : ",") + " field '" + Joined(_fields, ".") + "'";
    }
    return where;
}

void ReadContext::Fail(std::string_view problem) const {
    throw AssetError(Where() + ": " + std::string(problem));
}

void ReadContext::PushObject(std::string_view name) {
    _objects.emplace_back(name);
}

void ReadContext::PushField(std::string_view name) {
    _fields.emplace_back(name);
}

void ReadContext::PushIndex(std::size_t index) {
    _fields.push_back("[" + std::to_string(index) + "]");
}

void ReadContext::ThrowCollected() {
    if (_problems.empty()) {
        return;
    }
    std::string all;
    for (const std::string& problem : _problems) {
        all += (all.empty() ? "" : "\n") + problem;
    }
    // Cleared before the throw, so a caller that catches it can reuse the context without
    // reporting the same problems again.
    _problems.clear();
    throw AssetError(all);
}

void ReadContext::DeferReference(std::string path, std::string expected, Binder bind) {
    if (!_owner) {
        Fail("references by path need an object to start from; data assets have none");
    }
    // The location is written out now, because the name stacks will have moved on when the
    // reference is resolved.
    _references.push_back({Where(), _owner, std::move(path), std::move(expected), std::move(bind)});
}

void ReadContext::ResolveReferences() {
    // The queue is emptied first, so a throw part-way leaves none of these references for a later
    // call.
    std::vector<PendingReference> references = std::move(_references);
    _references.clear();
    for (PendingReference& reference : references) {
        std::string_view path = reference.path;
        // Find gets an empty path for a lone dot; the errors below still quote the path as
        // written.
        if (path == ".") {
            path = {};
        }
        Transform* found = reference.owner->transform().Find(path);
        if (!found) {
            throw AssetError(reference.where + ": no object at '" + reference.path + "'");
        }
        if (!reference.bind(found->gameObject())) {
            throw AssetError(reference.where + ": the object at '" + reference.path + "' has no " +
                             reference.expected);
        }
    }
}

std::shared_ptr<void> ReadContext::RequireAsset(std::string_view path, std::type_index type) const {
    if (!_database) {
        Fail("asset references need an asset database");
    }
    return _database->RequireAsset(path, type, *this);
}

GameObject& ReadContext::RequireTemplate(std::string_view path) const {
    if (!_database) {
        Fail("template references need an asset database");
    }
    return _database->RequireTemplate(path, *this);
}

}  // namespace brickfall
