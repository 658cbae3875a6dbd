/*
 * Turns the progress record into JSON and back, and keeps its counters within range. Text from
 * outside passes through ParseRecord, which checks size, syntax and types before a single field is
 * touched; IsUsable and ReadJson share it, so a text accepted by one is accepted by the other.
 * Validate is a separate check of value ranges, meant for records made by designers.
 */
#include "data/player/PlayerDataBase.h"

#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/ReadContext.h"

namespace brickfall {
namespace {

using Json = nlohmann::ordered_json;

// Accepts whole numbers that fit an int. A number written as 3.0 is refused, because the library
// holds it as floating point.
bool IsInt32(const Json& value) {
    if (!value.is_number_integer()) {
        return false;
    }
    // For an unsigned value this conversion can wrap, so the result is used only in the signed
    // branch below. For example, 18446744073709551615 would become -1 here and look in range;
    // compared as unsigned it is refused.
    const std::int64_t number = value.get<std::int64_t>();
    return value.is_number_unsigned()
               ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
               : number >= std::numeric_limits<std::int32_t>::min() &&
                     number <= std::numeric_limits<std::int32_t>::max();
}

// An empty array passes; one bad element refuses the whole list.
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

// Counters stop at the largest value instead of wrapping to negative ones.
void RaiseSaturating(int& counter) {
    if (counter < std::numeric_limits<int>::max()) {
        ++counter;
    }
}

std::optional<Json> ParseRecord(std::string_view text) {
    // The game's own record is a few hundred bytes; a huge one is not ours and would take
    // memory many times its size to read.
    if (text.size() > PlayerDataBase::kMaxFileBytes) {
        return std::nullopt;
    }
    // The arguments turn off the parser callback and exceptions, so malformed text comes back as a
    // discarded value instead of throwing.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    // A missing key is fine, since the reader then keeps the field's present value. A key that is
    // there with a wrong type makes the whole text unusable.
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

// The conversion relies on ParseRecord having checked the type of this key already; a new stored
// field needs a check there too.
template <class T>
void ReadIfPresent(const Json& json, const char* key, T& field) {
    if (json.contains(key)) {
        field = json[key].get<T>();
    }
}

void RequireAtLeast(ReadContext& context, std::string_view field, int value, int least) {
    if (value < least) {
        FieldScope scope(context, field);
        context.Fail("must be at least " + std::to_string(least) + ", got " +
                     std::to_string(value));
    }
}

}  // namespace

void PlayerDataBase::IncNumGames() {
    RaiseSaturating(_numGames);
    _dirty = true;
}

void PlayerDataBase::IncNumAttempts() {
    RaiseSaturating(_numAtttempts);
    _dirty = true;
}

// Marks the record dirty even when the count was 0 already.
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

// Does not mark the record dirty, so the caller has to save it.
void PlayerDataBase::AdvanceLevel() {
    RaiseSaturating(Level);
}

// Level counts from 1 and the index from 0: index 4 gives Level 5 and LevelIdx 4.
void PlayerDataBase::SetLevelId(int idx) {
    Level = idx + 1;
    LevelIdx = idx;
}

std::string PlayerDataBase::ToJson() const {
    // The ordered JSON type writes keys in the order they are added, so these lines fix the order
    // in the file.
    Json json;
    json["_numGames"] = _numGames;
    json["_numAtttempts"] = _numAtttempts;
    json["Level"] = Level;
    json["LevelIdx"] = LevelIdx;
    json["LevelsBag"] = LevelsBag;
    return json.dump();
}

void PlayerDataBase::Validate(ReadContext& context) const {
    RequireAtLeast(context, "_numGames", _numGames, 0);
    RequireAtLeast(context, "_numAtttempts", _numAtttempts, 0);
    RequireAtLeast(context, "Level", Level, 1);
    RequireAtLeast(context, "LevelIdx", LevelIdx, 0);
    FieldScope bag(context, "LevelsBag");
    for (std::size_t at = 0; at < LevelsBag.size(); ++at) {
        if (LevelsBag[at] < 0) {
            FieldScope entry(context, at);
            context.Fail("a level id can't be negative, got " + std::to_string(LevelsBag[at]));
        }
    }
}

bool PlayerDataBase::IsUsable(std::string_view text) {
    return ParseRecord(text).has_value();
}

bool PlayerDataBase::ReadJson(std::string_view text) {
    // All checks finish before the first field is written, so a refused text can't leave the
    // record half changed.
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
