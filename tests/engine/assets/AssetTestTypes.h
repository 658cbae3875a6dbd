/*
 * Gives the asset tests a component, two data asset types and a fixture that registers them and
 * installs an asset database over a temporary folder. A described type pairs JSON field names with
 * member pointers in Describe, and valid test files must use those names. A test writes JSON with
 * Put, loads it through database under the same path without ".json", and gets the file's full
 * name for an error text from File.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {

// The gap in the values keeps a member's value apart from its place in the name list: HOLE is 4
// but stands second.
enum class Shape { FLAT = 0, HOLE = 4 };

}  // namespace brickfall::testing

namespace brickfall {
// A specialisation has to sit in a namespace that encloses the primary template, so the testing
// namespace is closed around it.
template <>
struct EnumNames<testing::Shape> {
    static constexpr std::pair<testing::Shape, std::string_view> entries[] = {
        {testing::Shape::FLAT, "FLAT"}, {testing::Shape::HOLE, "HOLE"}};
};
}  // namespace brickfall

namespace brickfall::testing {

// A nested record with a base record's fields.
struct Sticker {
    std::string text;
    Color color;
    // A template so that SizedSticker can pass its own builder and have these fields added to its
    // own type; a TypeBuilder<Sticker> parameter wouldn't accept that builder.
    template <class Type>
    static void Describe(TypeBuilder<Type>& type) {
        type.Field("text", &Sticker::text).Field("color", &Sticker::color);
    }
};
struct SizedSticker : Sticker {
    glm::ivec2 size{1, 1};
    static void Describe(TypeBuilder<SizedSticker>& type) {
        Sticker::Describe(type);
        type.Field("size", &SizedSticker::size);
    }
};

// Counts its notices, holds one field of each kind and private designer fields.
class Brick : public Behaviour {
public:
    bool solid = false;
    int hits = 0;
    std::uint8_t order = 0;
    float mass = 1.0f;
    std::string label;
    glm::vec2 uv{0.0f};
    glm::vec3 center{0.0f};
    // glm takes w first by default, so this is no rotation.
    glm::quat turn{1, 0, 0, 0};
    Shape shape = Shape::FLAT;
    std::vector<int> rows;
    std::vector<SizedSticker> stickers;
    Ref<GameObject> neighbour;
    Ref<Brick> partner;
    std::vector<Ref<Transform>> anchors;
    // awakes and enables aren't in Describe, so they count notices and aren't fields a file can
    // set.
    int awakes = 0;
    int enables = 0;

    int secret() const { return _secret; }
    void Crack() { ++hits; }
    const MethodTable& Methods() const override {
        // Built once, on the first call, and shared by the bricks.
        static const MethodTable table =
            MethodTable::Of<Brick>(Behaviour::Methods(), {{"Crack", &Brick::Crack}});
        return table;
    }

    static void Describe(TypeBuilder<Brick>& type) {
        type.Field("solid", &Brick::solid)
            .Field("hits", &Brick::hits)
            .Field("order", &Brick::order)
            .Field("mass", &Brick::mass)
            .Field("label", &Brick::label)
            .Field("uv", &Brick::uv)
            .Field("center", &Brick::center)
            .Field("turn", &Brick::turn)
            .Field("shape", &Brick::shape)
            .Field("rows", &Brick::rows)
            .Field("stickers", &Brick::stickers)
            .Field("neighbour", &Brick::neighbour)
            .Field("partner", &Brick::partner)
            .Field("anchors", &Brick::anchors)
            .Field("_secret", &Brick::_secret);
    }

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }

private:
    int _secret = 7;
};

// A data asset that names another asset and a template.
struct Catalogue {
    int version = 1;
    std::vector<Sticker> stickers;
    // Catalogue is still incomplete here, so AssetRef has to be usable as a member without the
    // full definition.
    AssetRef<Catalogue> fallback;
    TemplateRef piece;
    static void Describe(TypeBuilder<Catalogue>& type) {
        type.Field("version", &Catalogue::version)
            .Field("stickers", &Catalogue::stickers)
            .Field("fallback", &Catalogue::fallback)
            .Field("piece", &Catalogue::piece);
    }
};
struct Other {};

// An engine with the test types registered and an assets folder to write files into.
class AssetFixture {
public:
    AssetFixture() {
        TypeRegistry& registry = TypeRegistry::Of(engine);
        registry.AddComponent<Brick>("Brick");
        registry.AddAsset<Catalogue>("Catalogue");
        registry.AddAsset<Other>("Other");
        database = &AssetDatabase::Install(engine, folder.path());
    }

    void Put(const std::string& path, const std::string& json) const {
        std::filesystem::create_directories((folder / path).parent_path());
        folder.Put(path + ".json", json);
    }
    std::string File(const std::string& path) const { return (folder / (path + ".json")).string(); }

    // Declared before the engine, so the folder object is destroyed after it.
    TemporaryFolder folder;
    Engine engine;
    AssetDatabase* database = nullptr;
};

}  // namespace brickfall::testing
