/*
 * Applies one type's list of field readers and copiers to an object passed as an untyped pointer,
 * which must point at the type the fields were described for. Read is driven by the members of the
 * JSON, Copy by the list itself.
 */
#include "engine/assets/TypeDescription.h"

#include <algorithm>

#include "engine/assets/ReadContext.h"

namespace brickfall {

const TypeDescription::Field* TypeDescription::Find(std::string_view name) const {
    const auto found = std::find_if(_fields.begin(), _fields.end(),
                                    [&](const Field& field) { return field.name == name; });
    return found == _fields.end() ? nullptr : &*found;
}

void TypeDescription::Read(const nlohmann::json& data, void* target, ReadContext& context,
                           const std::vector<std::string_view>& skipped) const {
    if (!data.is_object()) {
        context.Fail("expected an object, got " + data.dump());
    }
    // Nested records add their faults to the same list, so a fault inside one also holds back the
    // check of the record around it.
    const std::size_t problemsBefore = context.problemCount();
    for (const auto& item : data.items()) {
        const std::string& name = item.key();
        if (std::find(skipped.begin(), skipped.end(), name) != skipped.end()) {
            continue;
        }
        // Pushed outside Collecting, so the name is still on the stack when Fail builds its
        // message.
        FieldScope scope(context, name);
        context.Collecting([&] {
            const Field* field = Find(name);
            if (!field) {
                context.Fail("unknown field");
            }
            field->read(item.value(), target, context);
        });
    }
    // Checks across fields run on clean fields only: a bad field's default would only add
    // its consequences to the list.
    if (_check && context.problemCount() == problemsBefore) {
        context.Collecting([&] { _check(target, context); });
    }
}

void TypeDescription::Copy(const void* from, void* to, const CloneMap& clones) const {
    for (const Field& field : _fields) {
        field.copy(from, to, clones);
    }
}

}  // namespace brickfall
