#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "framework/save/ComponentData.h"
#include "framework/save/ISaveLoad.h"

namespace brickfall {

// Named numbers kept with an entity (coins in a chest, hits a crate took): the designer sets
// the starting values, game code reads and changes them, and they are saved and restored
// with the entity. Needs an Entity beside it to be saved.
class SavedValues : public Component, public ISaveLoad {
public:
    struct Value {
        std::string key;
        float value = 0.0f;

        static void Describe(TypeBuilder<Value>& type) {
            type.Field("key", &Value::key).Field("value", &Value::value);
        }
    };

    class Data : public ComponentData {
    public:
        std::map<std::string, float> values;

        void VisitFields(RecordFields& fields) override;
    };

    // The designer's starting values; a key listed twice keeps its last value.
    std::vector<Value> values;

    float GetValue(std::string_view key, float fallback = 0.0f) const;
    bool HasValue(std::string_view key) const;
    void SetValue(std::string_view key, float value);

    std::unique_ptr<ComponentData> GetSaveData() override;
    // Keys the record has overwrite; the others keep their values, so a value added to the
    // design after a save starts from its designer value.
    void SetSaveData(const ComponentData& componentData) override;

    static void Describe(TypeBuilder<SavedValues>& type) {
        type.Field("values", &SavedValues::values);
    }
};

}  // namespace brickfall
