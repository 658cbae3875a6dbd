#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/platform/AtomicFile.h"

namespace brickfall {

// The engine's key-value preferences, kept as one JSON object on disk. Setters change
// memory only; Save() writes. A damaged file is kept aside and the store starts empty.
class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path filePath);

    // Each getter returns the fallback when the key is missing or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    bool Save() const;

private:
    const nlohmann::json* Find(std::string_view key) const;
    void Set(std::string_view key, nlohmann::json value);

    AtomicFile _file;
    nlohmann::json _values;
};

}  // namespace brickfall
