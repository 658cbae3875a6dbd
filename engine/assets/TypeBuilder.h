#pragma once

#include <concepts>
#include <optional>
#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/FieldLimits.h"
#include "engine/assets/TypeDescription.h"
#include "engine/core/MethodTable.h"

namespace brickfall {

// What a type's Describe function fills in: its fields by data name, and for behaviours
// the table of methods callable by name. Describe is a static member function, so private
// designer fields need no public setter:
//   static void Describe(TypeBuilder<PoolSystem>& type) {
//       type.Field("logStatus", &PoolSystem::logStatus).Field("root", &PoolSystem::root);
//   }
// A base class shares its fields by making its Describe a template on the builder's type.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeDescription& description) : _description(description) {}

    template <class C, class M>
    requires std::derived_from<T, C> TypeBuilder& Field(std::string name, M C::*member) {
        return Add(std::move(name), member, std::nullopt);
    }

    // A number or vector field whose values must lie within `limits`.
    template <class C, class M>
    requires std::derived_from<T, C> && FieldLimits::Applies<M> TypeBuilder& Field(
        std::string name, M C::*member, FieldLimits limits) {
        return Add(std::move(name), member, limits);
    }

    // A member function that fails the read (context.Fail) when the fields disagree.
    TypeBuilder& Check(void (T::*check)(ReadContext&)) {
        _description.SetCheck([check](void* target, ReadContext& context) {
            (static_cast<T*>(target)->*check)(context);
        });
        return *this;
    }

private:
    template <class C, class M>
    TypeBuilder& Add(std::string name, M C::*member, std::optional<FieldLimits> limits) {
        _description.Add({
            std::move(name),
            [member, limits](const nlohmann::json& data, void* target, ReadContext& context) {
                M& value = static_cast<T*>(target)->*member;
                FieldCodec<M>::Read(data, value, context);
                if constexpr (FieldLimits::Applies<M>) {
                    if (limits) {
                        limits->Check(value, context);
                    }
                } else {
                    static_cast<void>(limits);  // only numbers and vectors have limits
                }
            },
            [member](const void* from, void* to, const CloneMap& clones) {
                FieldCodec<M>::Copy(static_cast<const T*>(from)->*member,
                                    static_cast<T*>(to)->*member, clones);
            },
        });
        return *this;
    }

    TypeDescription& _description;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& builder) {
    T::Describe(builder);
};

template <class T>
const TypeDescription& TypeDescription::Of() {
    static const TypeDescription description = [] {
        TypeDescription built;
        if constexpr (Describable<T>) {
            TypeBuilder<T> builder(built);
            T::Describe(builder);
        }
        return built;
    }();
    return description;
}

// Nested records (plain structs with a Describe) are JSON objects of their fields.
template <Describable T>
requires(!std::derived_from<T, Component>) struct FieldCodec<T> {
    static void Read(const nlohmann::json& data, T& value, ReadContext& context) {
        TypeDescription::Of<T>().Read(data, &value, context);
    }
    static void Copy(const T& from, T& to, const CloneMap& clones) {
        TypeDescription::Of<T>().Copy(&from, &to, clones);
    }
};

}  // namespace brickfall
