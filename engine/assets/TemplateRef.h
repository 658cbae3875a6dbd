#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace brickfall {

// A template named by path in designer data ("templates/pickups/star"): the root of its
// loaded, inactive tree, to instantiate or to pool.
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string path, GameObject& root) : _path(std::move(path)), _root(root) {}

    GameObject* Get() const { return _root.Get(); }
    explicit operator bool() const { return static_cast<bool>(_root); }
    const std::string& path() const { return _path; }
    friend bool operator==(const TemplateRef& a, const TemplateRef& b) {
        return a._root == b._root;
    }

private:
    std::string _path;
    Ref<GameObject> _root;
};

}  // namespace brickfall
