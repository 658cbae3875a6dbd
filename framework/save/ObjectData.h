#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/save/ComponentData.h"

namespace brickfall {

// The saved state of one entity: its identifier and one record per savable component.
struct ObjectData {
    std::string id;
    std::vector<std::unique_ptr<ComponentData>> components;
    // Level files only: the guid of the template in the resources database that the object
    // is made from, and the name the new object gets. Saved state leaves both empty.
    std::string templateId;
    std::string objectName;
};

}  // namespace brickfall
