/*
 * Finds methods by name, searching a type's own table first and then each base table in turn, so a
 * derived entry hides a base entry of the same name.
 */
#include "engine/core/MethodTable.h"

namespace brickfall {

// Only the pointer to the base is kept, so the base table must outlive this one.
MethodTable::MethodTable(const MethodTable* base,
                         std::vector<std::pair<std::string, Method>> methods)
    : _base(base) {
    for (auto& [name, method] : methods) {
        // If a name is listed twice, the first entry stays.
        _methods.emplace(std::move(name), std::move(method));
    }
}

const MethodTable::Method* MethodTable::Find(std::string_view name) const {
    for (const MethodTable* table = this; table; table = table->_base) {
        const auto found = table->_methods.find(name);
        if (found != table->_methods.end()) {
            return &found->second;
        }
    }
    return nullptr;
}

std::vector<std::string> MethodTable::Names() const {
    std::vector<std::string> names;
    for (const MethodTable* table = this; table; table = table->_base) {
        for (const auto& entry : table->_methods) {
            // A name that hides a base entry is listed once for each table.
            names.push_back(entry.first);
        }
    }
    return names;
}

}  // namespace brickfall
