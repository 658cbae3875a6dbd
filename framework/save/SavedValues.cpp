/*
 * Keeps named numbers in a list that lookups search from the back, and turns it into a map for
 * saving. Restoring goes through SetValue, so a record updates entries in place and appends the
 * keys the list lacks.
 */
#include "framework/save/SavedValues.h"

#include <algorithm>

namespace brickfall {
namespace {

// The last entry with that key, so a key listed twice reads as its last value.
template <class Values>
auto* LastWith(Values& values, std::string_view key) {
    const auto found = std::find_if(values.rbegin(), values.rend(),
                                    [&](const auto& entry) { return entry.key == key; });
    return found == values.rend() ? nullptr : &*found;
}

}  // namespace

void SavedValues::Data::VisitFields(RecordFields& fields) {
    ComponentData::VisitFields(fields);
    fields.Field("values", values);
}

float SavedValues::GetValue(std::string_view key, float fallback) const {
    const Value* found = LastWith(values, key);
    return found ? found->value : fallback;
}

bool SavedValues::HasValue(std::string_view key) const {
    return LastWith(values, key) != nullptr;
}

void SavedValues::SetValue(std::string_view key, float value) {
    if (Value* found = LastWith(values, key)) {
        // Only the last duplicate changes: with coins listed as 5 and then 8, setting 3 leaves 5
        // and 3, and the key reads as 3.
        found->value = value;
        return;
    }
    values.push_back({std::string(key), value});
}

std::unique_ptr<ComponentData> SavedValues::GetSaveData() {
    auto data = std::make_unique<Data>();
    // Front to back, so a later duplicate overwrites an earlier one and the record holds the same
    // value GetValue returns.
    for (const Value& entry : values) {
        data->values[entry.key] = entry.value;
    }
    return data;
}

void SavedValues::SetSaveData(const ComponentData& componentData) {
    if (const Data* data = As<Data>(componentData, *this)) {
        for (const auto& [key, value] : data->values) {
            SetValue(key, value);
        }
    }
}

}  // namespace brickfall
