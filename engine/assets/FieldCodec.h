#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetRef.h"
#include "engine/assets/CloneMap.h"
#include "engine/assets/Color.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

namespace brickfall {

// How one C++ field type is read from JSON and copied onto a clone. A layer that brings a
// new field type (curves, gradients, materials) adds a specialisation next to the type:
//   template <> struct FieldCodec<Curve> {
//       static void Read(const nlohmann::json&, Curve&, ReadContext&);
//       static void Copy(const Curve& from, Curve& to, const CloneMap&);
//   };
template <class T>
struct FieldCodec;

// Plain values copy as they are.
template <class T>
struct CopiedByValue {
    static void Copy(const T& from, T& to, const CloneMap&) { to = from; }
};

// No designer list is near this long; a longer one would make a level take minutes to build.
inline constexpr std::size_t kMaxListLength = 10000;

class FieldCodecs {
public:
    // A number within a float's range.
    static double Number(const nlohmann::json& data, ReadContext& context);
    static std::int64_t Integer(const nlohmann::json& data, ReadContext& context);
    static const std::string& Text(const nlohmann::json& data, ReadContext& context);
    // An array of exactly `count` numbers.
    static std::vector<double> Numbers(const nlohmann::json& data, std::size_t count,
                                       ReadContext& context);
    static Color ParseColor(const nlohmann::json& data, ReadContext& context);
    // Fails a list longer than kMaxListLength.
    static void CheckLength(const nlohmann::json& list, ReadContext& context);
    // A reference path, or none for null.
    static const std::string* ReferencePath(const nlohmann::json& data, ReadContext& context);
};

template <>
struct FieldCodec<bool> : CopiedByValue<bool> {
    static void Read(const nlohmann::json& data, bool& value, ReadContext& context) {
        if (!data.is_boolean()) {
            context.Fail("expected true or false, got " + data.dump());
        }
        value = data.get<bool>();
    }
};

template <>
struct FieldCodec<int> : CopiedByValue<int> {
    static void Read(const nlohmann::json& data, int& value, ReadContext& context) {
        const std::int64_t number = FieldCodecs::Integer(data, context);
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            context.Fail("the number " + data.dump() + " is too large");
        }
        value = static_cast<int>(number);
    }
};

// Unsigned fields (byte-sized orders, bit masks) take a whole number within their range.
template <class U>
requires(std::is_unsigned_v<U> && !std::is_same_v<U, bool>) struct FieldCodec<U>
    : CopiedByValue<U> {
    static void Read(const nlohmann::json& data, U& value, ReadContext& context) {
        const std::int64_t number = FieldCodecs::Integer(data, context);
        if (number < 0 || static_cast<std::uint64_t>(number) > std::numeric_limits<U>::max()) {
            context.Fail("expected a whole number from 0 to " +
                         std::to_string(std::numeric_limits<U>::max()) + ", got " + data.dump());
        }
        value = static_cast<U>(number);
    }
};

template <>
struct FieldCodec<float> : CopiedByValue<float> {
    static void Read(const nlohmann::json& data, float& value, ReadContext& context) {
        value = static_cast<float>(FieldCodecs::Number(data, context));
    }
};

template <>
struct FieldCodec<std::string> : CopiedByValue<std::string> {
    static void Read(const nlohmann::json& data, std::string& value, ReadContext& context) {
        value = FieldCodecs::Text(data, context);
    }
};

// Vectors are arrays of numbers: [x, y] or [x, y, z].
template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>>
    : CopiedByValue<glm::vec<N, float, glm::defaultp>> {
    static void Read(const nlohmann::json& data, glm::vec<N, float, glm::defaultp>& value,
                     ReadContext& context) {
        const std::vector<double> numbers = FieldCodecs::Numbers(data, N, context);
        for (int axis = 0; axis < N; ++axis) {
            value[axis] = static_cast<float>(numbers[static_cast<std::size_t>(axis)]);
        }
    }
};

// Integer pairs are [x, y].
template <>
struct FieldCodec<glm::ivec2> : CopiedByValue<glm::ivec2> {
    static void Read(const nlohmann::json& data, glm::ivec2& value, ReadContext& context) {
        if (!data.is_array() || data.size() != 2) {
            context.Fail("expected a pair of whole numbers [x, y], got " + data.dump());
        }
        for (int axis = 0; axis < 2; ++axis) {
            FieldScope scope(context, static_cast<std::size_t>(axis));
            FieldCodec<int>::Read(data[static_cast<std::size_t>(axis)], value[axis], context);
        }
    }
};

// Rotations are Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<glm::quat> : CopiedByValue<glm::quat> {
    static void Read(const nlohmann::json& data, glm::quat& value, ReadContext& context) {
        glm::vec3 degrees;
        FieldCodec<glm::vec3>::Read(data, degrees, context);
        value = Transform::Euler(degrees);
    }
};

// Colours are [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : CopiedByValue<Color> {
    static void Read(const nlohmann::json& data, Color& value, ReadContext& context) {
        value = FieldCodecs::ParseColor(data, context);
    }
};

// Enumerations are written by member name.
template <class E>
requires std::is_enum_v<E> E EnumFromName(const nlohmann::json& data, ReadContext& context) {
    const std::string& name = FieldCodecs::Text(data, context);
    std::string known;
    for (const auto& [member, memberName] : EnumNames<E>::entries) {
        if (memberName == name) {
            return member;
        }
        known += (known.empty() ? "" : ", ") + std::string(memberName);
    }
    context.Fail("unknown " + TypeName::Short<E>() + " '" + name + "' (one of " + known + ")");
    return E{};
}

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> : CopiedByValue<E> {
    static void Read(const nlohmann::json& data, E& value, ReadContext& context) {
        value = EnumFromName<E>(data, context);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& data, std::vector<T>& value, ReadContext& context) {
        if (!data.is_array()) {
            context.Fail("expected a list, got " + data.dump());
        }
        FieldCodecs::CheckLength(data, context);
        value.clear();
        value.resize(data.size());
        for (std::size_t index = 0; index < data.size(); ++index) {
            FieldScope scope(context, index);
            FieldCodec<T>::Read(data[index], value[index], context);
        }
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& clones) {
        to.resize(from.size());
        for (std::size_t index = 0; index < from.size(); ++index) {
            FieldCodec<T>::Copy(from[index], to[index], clones);
        }
    }
};

// References inside the same template or scene: a path from the object that holds the
// field ("../Piece_1", "Door/Hinge", "." for itself), or null.
template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(const nlohmann::json& data, Ref<GameObject>& value, ReadContext& context) {
        value.Reset();
        if (const std::string* path = FieldCodecs::ReferencePath(data, context)) {
            context.DeferReference(*path, "object", [&value](GameObject& found) {
                value = Ref<GameObject>(found);
                return true;
            });
        }
    }
    static void Copy(const Ref<GameObject>& from, Ref<GameObject>& to, const CloneMap& clones) {
        to = Ref<GameObject>(clones.Remap(from.Get()));
    }
};

// A component reference names the object; the component is the first of the field's type.
template <class T>
requires std::derived_from<T, Component>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& data, Ref<T>& value, ReadContext& context) {
        value.Reset();
        if (const std::string* path = FieldCodecs::ReferencePath(data, context)) {
            context.DeferReference(*path, TypeName::Short<T>(), [&value](GameObject& found) {
                value = Ref<T>(found.GetComponent<T>());
                return static_cast<bool>(value);
            });
        }
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& clones) {
        to = Ref<T>(clones.Remap(from.Get()));
    }
};

template <class T>
struct FieldCodec<AssetRef<T>> : CopiedByValue<AssetRef<T>> {
    static void Read(const nlohmann::json& data, AssetRef<T>& value, ReadContext& context) {
        value = {};
        if (const std::string* path = FieldCodecs::ReferencePath(data, context)) {
            value = AssetRef<T>(
                *path, std::static_pointer_cast<T>(context.RequireAsset(*path, typeid(T))));
        }
    }
};

template <>
struct FieldCodec<TemplateRef> : CopiedByValue<TemplateRef> {
    static void Read(const nlohmann::json& data, TemplateRef& value, ReadContext& context) {
        value = {};
        if (const std::string* path = FieldCodecs::ReferencePath(data, context)) {
            value = TemplateRef(*path, context.RequireTemplate(*path));
        }
    }
};

}  // namespace brickfall
