#pragma once

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/save/RecordFields.h"

namespace brickfall {

class ReadContext;

// Reads a record's fields from the members of a JSON object. A member left out keeps the
// record's default; a member of the wrong type, or one the record does not list, fails the
// context (which names the file and the field).
class RecordReader : public RecordFields {
public:
    // Fails the context unless `object` is a JSON object.
    RecordReader(const nlohmann::json& object, ReadContext& context);

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, std::optional<std::string>& value) override;
    void Field(std::string_view name, glm::vec3& value) override;
    void Field(std::string_view name, std::map<std::string, float>& value) override;

    // A member the caller reads itself (a list of records, a type tag); none when absent.
    const nlohmann::json* Take(std::string_view name);
    // Fails the context at the first member nothing has read.
    void RejectUnknown() const;

private:
    template <class Read>
    void ReadMember(std::string_view name, Read&& read);
    float Number(const nlohmann::json& data) const;

    const nlohmann::json& _object;
    ReadContext& _context;
    std::set<std::string, std::less<>> _read;
};

}  // namespace brickfall
