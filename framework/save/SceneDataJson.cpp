/*
 * Turns a SceneData into JSON text and back, with the same VisitFields walk of each record serving
 * both directions. Writing is lenient: WriteRecord logs and drops a record it can't write, and the
 * others go on. Reading is strict: ReadObject and ReadRecord take the fields they know and reject
 * what is left, and the first AssetError ends the read with an error in place of data. The type
 * tag links the two, since it decides which record class is created before its fields are read.
 */
#include "framework/save/SceneDataJson.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "framework/save/ComponentDataTypes.h"
#include "framework/save/RecordReader.h"
#include "framework/save/RecordWriter.h"

namespace brickfall {
namespace {

using OrderedJson = nlohmann::ordered_json;

void LogLeftOut(const ComponentData& record, const std::string& entityId, const std::string& why) {
    Log::Error("Not saved: the " + record.name + " record of entity " + entityId + ": " + why);
}

std::optional<OrderedJson> WriteRecord(const ComponentData& record, const ComponentDataTypes& kinds,
                                       const std::string& entityId) {
    // A null tag means the kind was never registered, while an empty one marks a kind that is
    // written without a tag. NewRecordOfKind reads an untagged record as a plain ComponentData.
    const std::string* tag = kinds.TagOf(record);
    if (!tag) {
        LogLeftOut(record, entityId,
                   "its kind " + TypeName::Full(typeid(record)) + " has no registered type tag");
        return std::nullopt;
    }
    OrderedJson written = OrderedJson::object();
    if (!tag->empty()) {
        written[SceneDataJson::kTypeTagKey] = *tag;
    }
    // A field that can't be written throws halfway through the walk, so the partly filled object
    // is thrown away whole instead of reaching the file with fields missing.
    try {
        RecordWriter writer(written);
        // The writer only reads the fields; visiting is one walk for both directions.
        const_cast<ComponentData&>(record).VisitFields(writer);
    } catch (const std::domain_error& error) {
        LogLeftOut(record, entityId, error.what());
        return std::nullopt;
    }
    return written;
}

// Calls `read` for each element of the named list, in file order. A missing list counts as empty,
// but a value of another type is an error. The scopes put the list's name and the index into the
// context, so a failure inside an element can say where it happened.
template <class ReadEntry>
void ReadList(RecordReader& owner, std::string_view name, ReadContext& context, ReadEntry&& read) {
    const nlohmann::json* list = owner.Take(name);
    if (!list) {
        return;
    }
    FieldScope field(context, name);
    if (!list->is_array()) {
        context.Fail("expected a list, got " + list->dump());
    }
    for (std::size_t index = 0; index < list->size(); ++index) {
        FieldScope entry(context, index);
        read((*list)[index]);
    }
}

std::unique_ptr<ComponentData> NewRecordOfKind(RecordReader& fields,
                                               const ComponentDataTypes& kinds,
                                               ReadContext& context) {
    const nlohmann::json* tag = fields.Take(SceneDataJson::kTypeTagKey);
    if (!tag) {
        return std::make_unique<ComponentData>();
    }
    FieldScope scope(context, SceneDataJson::kTypeTagKey);
    const std::string& name = FieldCodecs::Text(*tag, context);
    std::unique_ptr<ComponentData> record = kinds.Create(name);
    if (!record) {
        // Fail has to leave by throwing: ReadRecord uses the returned record without a null check.
        context.Fail("unknown record type '" + name + "'");
    }
    return record;
}

std::unique_ptr<ComponentData> ReadRecord(const nlohmann::json& data,
                                          const ComponentDataTypes& kinds, ReadContext& context) {
    RecordReader fields(data, context);
    // The tag is taken first because it picks the class whose VisitFields reads the rest. Taking
    // it also keeps RejectUnknown from reporting it as an unknown field.
    std::unique_ptr<ComponentData> record = NewRecordOfKind(fields, kinds, context);
    record->VisitFields(fields);
    fields.RejectUnknown();
    return record;
}

ObjectData ReadObject(const nlohmann::json& data, const ComponentDataTypes& kinds,
                      ReadContext& context) {
    ObjectData object;
    RecordReader fields(data, context);
    fields.Field("id", object.id);
    fields.Field("templateId", object.templateId);
    fields.Field("objectName", object.objectName);
    ReadList(fields, "components", context, [&](const nlohmann::json& entry) {
        object.components.push_back(ReadRecord(entry, kinds, context));
    });
    fields.RejectUnknown();
    return object;
}

}  // namespace

std::string SceneDataJson::Write(const SceneData& scene, const ComponentDataTypes& kinds) {
    OrderedJson objects = OrderedJson::array();
    for (const ObjectData& object : scene.objects) {
        OrderedJson components = OrderedJson::array();
        for (const std::unique_ptr<ComponentData>& record : object.components) {
            if (std::optional<OrderedJson> written = WriteRecord(*record, kinds, object.id)) {
                components.push_back(std::move(*written));
            }
        }
        // Skips an object only when it had records and lost them all. One that had none to begin
        // with is written with an empty list, and one that lost one of two is written with the
        // other.
        if (components.empty() && !object.components.empty()) {
            continue;
        }
        objects.push_back({{"id", object.id},
                           {"components", std::move(components)},
                           {"templateId", object.templateId},
                           {"objectName", object.objectName}});
    }
    // Text that is not UTF-8 (a key made at run time) must not stop the whole save.
    return OrderedJson{{"objects", std::move(objects)}}.dump(
               2, ' ', false, OrderedJson::error_handler_t::replace) +
           "\n";
}

SceneDataJson::Result SceneDataJson::Read(std::string_view text, const ComponentDataTypes& kinds,
                                          const std::string& file) {
    Result result;
    nlohmann::json data;
    try {
        data = JsonText::Parse(text, file);
    } catch (const AssetError& error) {
        result.error = error.what();
        return result;
    }
    ReadContext context(nullptr, file);
    try {
        // Filled locally and moved into the result only after the whole text has been accepted, so
        // a failure in the last object does not hand back the earlier ones as if they were
        // complete.
        SceneData scene;
        RecordReader root(data, context);
        ReadList(root, "objects", context, [&](const nlohmann::json& entry) {
            scene.objects.push_back(ReadObject(entry, kinds, context));
        });
        root.RejectUnknown();
        result.data = std::move(scene);
    } catch (const AssetError& error) {
        result.error = error.what();
    }
    return result;
}

}  // namespace brickfall
