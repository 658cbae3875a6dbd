/*
 * Checks the shape of JSON values and turns them into the numbers, text and colours that the field
 * codecs store. Each check reports through ReadContext::Fail, and the code after it relies on Fail
 * not returning. Text and ReferencePath hand out the string inside the JSON itself, so their
 * results live only as long as that document.
 */
#include <cctype>
#include <cmath>

#include "engine/assets/FieldCodec.h"

namespace brickfall {
namespace {

std::optional<Color> ParseHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') {
        return std::nullopt;
    }
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    // Seven characters give three channels and nine give four. "#FF8000" becomes 1, 128/255 (about
    // 0.502) and 0, with alpha left at its preset 1.
    for (std::size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
        const std::string digits = text.substr(1 + channel * 2, 2);
        // Both digits are checked first because std::stoi would take a sign or a space, as in
        // "+F", and throws when it finds no digit.
        if (!std::isxdigit(static_cast<unsigned char>(digits[0])) ||
            !std::isxdigit(static_cast<unsigned char>(digits[1]))) {
            return std::nullopt;
        }
        channels[channel] = static_cast<float>(std::stoi(digits, nullptr, 16)) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

double FieldCodecs::Number(const nlohmann::json& data, ReadContext& context) {
    if (!data.is_number()) {
        context.Fail("expected a number, got " + data.dump());
    }
    // Every number field is a float; a larger one would turn infinite.
    const double number = data.get<double>();
    if (std::abs(number) > std::numeric_limits<float>::max()) {
        context.Fail("the number " + data.dump() + " is out of a float's range");
    }
    return number;
}

std::int64_t FieldCodecs::Integer(const nlohmann::json& data, ReadContext& context) {
    if (!data.is_number_integer()) {
        context.Fail("expected a whole number, got " + data.dump());
    }
    // The parser stores non-negative whole numbers as unsigned. Without this check
    // 18446744073709551615 would come out of the signed read below as -1.
    if (data.is_number_unsigned() &&
        data.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        context.Fail("the number " + data.dump() + " is too large");
    }
    return data.get<std::int64_t>();
}

const std::string& FieldCodecs::Text(const nlohmann::json& data, ReadContext& context) {
    if (!data.is_string()) {
        context.Fail("expected a string, got " + data.dump());
    }
    return data.get_ref<const std::string&>();
}

std::vector<double> FieldCodecs::Numbers(const nlohmann::json& data, std::size_t count,
                                         ReadContext& context) {
    if (!data.is_array() || data.size() != count) {
        context.Fail("expected a list of " + std::to_string(count) + " numbers, got " +
                     data.dump());
    }
    std::vector<double> numbers;
    for (std::size_t index = 0; index < count; ++index) {
        FieldScope scope(context, index);
        numbers.push_back(Number(data[index], context));
    }
    return numbers;
}

Color FieldCodecs::ParseColor(const nlohmann::json& data, ReadContext& context) {
    if (data.is_string()) {
        if (const std::optional<Color> color = ParseHexColor(data.get<std::string>())) {
            return *color;
        }
        context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + data.dump());
    }
    // Anything but a four-entry array is read as three numbers, so Numbers refuses other lengths
    // and other kinds of value.
    const std::size_t count = data.is_array() && data.size() == 4 ? 4 : 3;
    const std::vector<double> channels = Numbers(data, count, context);
    return Color{static_cast<float>(channels[0]), static_cast<float>(channels[1]),
                 static_cast<float>(channels[2]),
                 count == 4 ? static_cast<float>(channels[3]) : 1.0f};
}

void FieldCodecs::CheckLength(const nlohmann::json& list, ReadContext& context) {
    if (list.size() > kMaxListLength) {
        context.Fail("a list of " + std::to_string(list.size()) + " entries; at most " +
                     std::to_string(kMaxListLength) + " are read");
    }
}

// Null means no reference and gives a null pointer; any other value must be a string.
const std::string* FieldCodecs::ReferencePath(const nlohmann::json& data, ReadContext& context) {
    if (data.is_null()) {
        return nullptr;
    }
    return &Text(data, context);
}

}  // namespace brickfall
