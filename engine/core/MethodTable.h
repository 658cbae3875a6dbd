#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brickfall {

class Behaviour;

// The methods of a behaviour type that can be called by name: scheduled calls and
// animation events. A type's table chains to its base type's table.
class MethodTable {
public:
    using Method = std::function<void(Behaviour&)>;

    MethodTable() = default;
    MethodTable(const MethodTable* base, std::vector<std::pair<std::string, Method>> methods);

    // MethodTable::Of<Door>(Behaviour::Methods(), {{"Open", &Door::Open}})
    template <class T>
    static MethodTable Of(const MethodTable& base,
                          std::initializer_list<std::pair<const char*, void (T::*)()>> methods) {
        std::vector<std::pair<std::string, Method>> entries;
        for (const auto& entry : methods) {
            entries.emplace_back(entry.first, [member = entry.second](Behaviour& target) {
                (static_cast<T&>(target).*member)();
            });
        }
        return MethodTable(&base, std::move(entries));
    }

    // The method of that name in this table or a base table, or nullptr.
    const Method* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    const MethodTable* _base = nullptr;
    std::map<std::string, Method, std::less<>> _methods;
};

}  // namespace brickfall
