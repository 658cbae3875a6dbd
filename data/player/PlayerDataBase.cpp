#include "data/player/PlayerDataBase.h"

#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace brickfall {
namespace {

using Json = nlohmann::ordered_json;

bool IsInt32(const Json& value) {
    if (!value.is_number_integer()) {
        return false;
    }
    const std::int64_t number = value.get<std::int64_t>();
    return value.is_number_unsigned()
               ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
               : number >= std::numeric_limits<std::int32_t>::min() &&
                     number <= std::numeric_limits<std::int32_t>::max();
}

bool IsInt32List(const Json& value) {
    if (!value.is_array()) {
        return false;
    }
    for (const Json& element : value) {
        if (!IsInt32(element)) {
            return false;
        }
    }
    return true;
}

std::optional<Json> ParseRecord(std::string_view text) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    for (const char* key : {"_numGames", "_numAtttempts", "Level", "LevelIdx"}) {
        if (json.contains(key) && !IsInt32(json[key])) {
            return std::nullopt;
        }
    }
    if (json.contains("LevelsBag") && !IsInt32List(json["LevelsBag"])) {
        return std::nullopt;
    }
    return json;
}

template <class T>
void ReadIfPresent(const Json& json, const char* key, T& field) {
    if (json.contains(key)) {
        field = json[key].get<T>();
    }
}

}  // namespace

void PlayerDataBase::IncNumGames() {
    ++_numGames;
    _dirty = true;
}

void PlayerDataBase::IncNumAttempts() {
    ++_numAtttempts;
    _dirty = true;
}

void PlayerDataBase::ResetAttempts() {
    _numAtttempts = 0;
    _dirty = true;
}

void PlayerDataBase::ResetData() {
    _numGames = 0;
    Level = 1;
    LevelIdx = 0;
    LevelsBag.clear();
}

void PlayerDataBase::SetLevelId(int idx) {
    Level = idx + 1;
    LevelIdx = idx;
}

std::string PlayerDataBase::ToJson() const {
    Json json;
    json["_numGames"] = _numGames;
    json["_numAtttempts"] = _numAtttempts;
    json["Level"] = Level;
    json["LevelIdx"] = LevelIdx;
    json["LevelsBag"] = LevelsBag;
    return json.dump();
}

bool PlayerDataBase::IsUsable(std::string_view text) {
    return ParseRecord(text).has_value();
}

bool PlayerDataBase::ReadJson(std::string_view text) {
    const std::optional<Json> json = ParseRecord(text);
    if (!json) {
        return false;
    }
    ReadIfPresent(*json, "_numGames", _numGames);
    ReadIfPresent(*json, "_numAtttempts", _numAtttempts);
    ReadIfPresent(*json, "Level", Level);
    ReadIfPresent(*json, "LevelIdx", LevelIdx);
    ReadIfPresent(*json, "LevelsBag", LevelsBag);
    return true;
}

}  // namespace brickfall
