/*
 * Keeps preferences in memory as one JSON object, loaded on construction through AtomicFile and
 * written back whole by Save. Getters go through Find and check the stored type; setters reject
 * what JSON can't carry and then go through Set, which checks the key. _values must stay an
 * object, since lookups, erasing and assignment by key rely on it.
 */
#include "engine/platform/PreferenceStore.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"

namespace brickfall {
namespace {

using nlohmann::json;

// Nested too deep to write back, or not an object, the file is not a store.
bool IsJsonObject(std::string_view content) {
    try {
        return JsonText::Parse(content, "preferences").is_object();
    } catch (const AssetError&) {
        return false;
    }
}

json Load(const AtomicFile& file) {
    const std::optional<std::string> content = file.Read(IsJsonObject);
    // Read returns only content that IsJsonObject accepted; without any, an empty object rather
    // than null lets keys be set and erased.
    return content ? json::parse(*content) : json::object();
}

// Text JSON cannot hold would make every later save fail, so it is refused up front.
bool IsValidUtf8(std::string_view text) {
    try {
        // Building the value does not check the text; dump() does, and throws on invalid UTF-8.
        static_cast<void>(json(text).dump());
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

void LogNotSet(std::string_view key, std::string_view reason) {
    Log::Error("Preference \"" + std::string(key) + "\" not set: " + std::string(reason));
}

// Takes signed and unsigned 64-bit values alike: 3000000000 does not fit a 32-bit int and gives
// the fallback instead of wrapping.
template <typename Integer>
int IntOr(Integer value, int fallback) {
    return std::in_range<int>(value) ? static_cast<int>(value) : fallback;
}

}  // namespace

// _file is declared before _values and so is built first, which lets Load read through it.
PreferenceStore::PreferenceStore(std::filesystem::path filePath)
    : _file(std::move(filePath)), _values(Load(_file)) {}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    const json* value = Find(key);
    // Tested first because is_number_integer() is also true for unsigned values, and reading a
    // huge one as int64 could make it negative.
    if (value && value->is_number_unsigned()) {
        return IntOr(value->get<std::uint64_t>(), fallback);
    }
    if (value && value->is_number_integer()) {
        return IntOr(value->get<std::int64_t>(), fallback);
    }
    return fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    const json* value = Find(key);
    // A stored integer is refused as well. A whole float still survives a save, since dump()
    // writes 1.0 and not 1.
    if (!value || !value->is_number_float()) {
        return fallback;
    }
    const double number = value->get<double>();
    // Checked before narrowing, as converting a double outside float's range is undefined: 1e39
    // gives the fallback.
    return std::abs(number) <= std::numeric_limits<float>::max() ? static_cast<float>(number)
                                                                 : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    const json* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; dump() would write null, and the value would be lost on the
    // next load.
    if (!std::isfinite(value)) {
        LogNotSet(key, "the value is not a finite number");
        return;
    }
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!IsValidUtf8(value)) {
        LogNotSet(key, "the text is not valid UTF-8");
        return;
    }
    Set(key, value);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    _values.erase(key);
}

void PreferenceStore::DeleteAll() {
    _values = json::object();
}

bool PreferenceStore::Save() const {
    return _file.Write(_values.dump());
}

// The pointer leads into _values, so use it before the next change to the store.
const json* PreferenceStore::Find(std::string_view key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : &*found;
}

void PreferenceStore::Set(std::string_view key, json value) {
    if (!IsValidUtf8(key)) {
        LogNotSet(key, "the key is not valid UTF-8");
        return;
    }
    // Adds the key or replaces its value, whatever type it held before.
    _values[std::string(key)] = std::move(value);
}

}  // namespace brickfall
