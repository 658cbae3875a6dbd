/*
 * Reads a gradient from an object with "colors" and "alphas". Member names are checked first, then
 * one shared ReadKeys walks each list while a lambda fills in the colour or alpha, and the
 * Gradient constructor puts the keys in time order.
 */
#include "engine/anim/GradientCodec.h"

#include <vector>

namespace brickfall {
namespace {

// Each entry is [time, what]; `readValue` reads the second member.
template <class Key, class ReadValue>
std::vector<Key> ReadKeys(const nlohmann::json& data, const char* field, ReadContext& context,
                          ReadValue&& readValue) {
    std::vector<Key> keys;
    // Tested before data[field], because indexing a const JSON object with an absent key is
    // undefined. The empty list returned makes Evaluate use white or full alpha.
    if (!data.contains(field)) {
        return keys;
    }
    FieldScope listScope(context, field);
    const nlohmann::json& list = data[field];
    if (!list.is_array()) {
        context.Fail("expected a list of [time, value] keys, got " + list.dump());
    }
    for (std::size_t index = 0; index < list.size(); ++index) {
        FieldScope scope(context, index);
        const nlohmann::json& entry = list[index];
        if (!entry.is_array() || entry.size() != 2) {
            context.Fail("expected a key [time, value], got " + entry.dump());
        }
        Key key;
        key.time = static_cast<float>(FieldCodecs::Number(entry[0], context));
        // Fills just the value half; the time is already set above.
        readValue(entry[1], key);
        keys.push_back(key);
    }
    return keys;
}

}  // namespace

void FieldCodec<Gradient>::Read(const nlohmann::json& data, Gradient& value, ReadContext& context) {
    if (!data.is_object()) {
        context.Fail("expected a gradient {\"colors\": [...], \"alphas\": [...]}, got " +
                     data.dump());
    }
    // ReadKeys looks up fixed names and would pass over a misspelt one such as "color", so stray
    // members are caught here.
    for (const auto& [name, member] : data.items()) {
        if (name != "colors" && name != "alphas") {
            FieldScope scope(context, name);
            context.Fail("unknown field");
        }
    }
    auto colors = ReadKeys<GradientColorKey>(
        data, "colors", context, [&](const nlohmann::json& entry, GradientColorKey& key) {
            const Color color = FieldCodecs::ParseColor(entry, context);
            key.color = {color.r, color.g, color.b};
        });
    auto alphas = ReadKeys<GradientAlphaKey>(
        data, "alphas", context, [&](const nlohmann::json& entry, GradientAlphaKey& key) {
            key.alpha = static_cast<float>(FieldCodecs::Number(entry, context));
        });
    // Built only after both lists are read, and replaces whatever `value` held.
    value = Gradient(std::move(colors), std::move(alphas));
}

}  // namespace brickfall
