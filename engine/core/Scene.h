/*
 * Declares a scene that keeps its roots as transforms and leaves the making of objects to its
 * engine.
 */
#pragma once

#include <string>
#include <vector>

namespace brickfall {

class Engine;
class GameObject;
class Transform;

// A loaded scene: a name and its ordered root objects.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    Engine& engine() const { return _engine; }
    int rootCount() const { return static_cast<int>(_roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;
    GameObject& CreateGameObject(std::string name);

private:
    friend class Transform;
    friend class Engine;

    Engine& _engine;
    std::string _name;
    // Raw pointers: the scene's end deletes none of them, so SceneManager destroys the root
    // objects before it drops a scene.
    std::vector<Transform*> _roots;
};

}  // namespace brickfall
