#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace brickfall {

class Engine;
class Entity;

// The entities that saving and loading work on: those in the loaded scenes, on active and
// inactive objects alike (a saved inactive object must be found to restore it), and those
// on active objects kept across scene changes; not the sleeping templates.
class SceneEntities {
public:
    // In hierarchy order. Entities without an identifier yet are left out (they never woke,
    // so nothing can have been saved for them); of two with the same identifier only the
    // first counts, and the second is logged.
    static std::vector<Entity*> Find(Engine& engine);
    // The same entities by identifier.
    static std::map<std::string, Ref<Entity>> ById(Engine& engine);
};

}  // namespace brickfall
