#pragma once

#include <string>
#include <typeinfo>

namespace brickfall {

// Readable C++ type names for logs and for objects named after their type.
class TypeName {
public:
    // With namespaces: "brickfall::ServiceLocator".
    static std::string Full(const std::type_info& type);
    // Without namespaces or template arguments' namespaces: "ServiceLocator".
    static std::string Short(const std::type_info& type);

    template <class T>
    static std::string Full() {
        return Full(typeid(T));
    }
    template <class T>
    static std::string Short() {
        return Short(typeid(T));
    }
};

}  // namespace brickfall
