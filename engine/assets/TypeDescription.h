#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace brickfall {

class CloneMap;
class ReadContext;

// The fields of one type, by their data names, with how to read each from JSON and how to
// copy it onto a clone. Built once per type from the type's Describe function.
class TypeDescription {
public:
    struct Field {
        std::string name;
        std::function<void(const nlohmann::json&, void*, ReadContext&)> read;
        std::function<void(const void*, void*, const CloneMap&)> copy;
    };

    template <class T>
    static const TypeDescription& Of();

    void Add(Field field) { _fields.push_back(std::move(field)); }
    // Runs after every read, to reject values that are only wrong together (a name that
    // names nothing in the same record).
    void SetCheck(std::function<void(void*, ReadContext&)> check) { _check = std::move(check); }
    const Field* Find(std::string_view name) const;
    const std::vector<Field>& fields() const { return _fields; }

    // Reads every member of `data` except the ones in `skipped` into `target`; an unknown
    // member fails. Missing members keep the code's default.
    void Read(const nlohmann::json& data, void* target, ReadContext& context,
              const std::vector<std::string_view>& skipped = {}) const;
    void Copy(const void* from, void* to, const CloneMap& clones) const;

private:
    std::vector<Field> _fields;
    std::function<void(void*, ReadContext&)> _check;
};

}  // namespace brickfall
