/*
 * Covers how render components are filled from templates and how the draw list follows them. The
 * first tests write JSON into a temporary folder, load it through the database and examine clones
 * or logged errors. The later ones create renderers directly and switch them on and off, checking
 * the order of the list and how many slots it uses. The fixture gives each test a fresh engine,
 * and so a fresh list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

class RenderComponentsTest : public ::testing::Test {
protected:
    RenderComponentsTest() {
        RenderTypes::Register(TypeRegistry::Of(engine));
        database = &AssetDatabase::Install(engine, folder.path());
        // Each pair of hex digits is divided by 255: 33 is 51, 66 is 102 and 99 is 153, giving the
        // 0.2, 0.4 and 0.6 expected below.
        folder.Put("road_material.json", R"({"type": "Material", "_Color": "#336699"})");
    }
    CapturingLogSink log;
    TemporaryFolder folder;
    Engine engine;
    AssetDatabase* database = nullptr;
};

TEST_F(RenderComponentsTest, TemplatesNameMeshMaterialAndParticles) {
    folder.Put("road.json", R"({"name": "Road", "children": [
      {"name": "Ground", "components": [
        {"type": "MeshFilter", "mesh": "Wedge"},
        {"type": "MeshRenderer", "material": "road_material", "castShadows": false}]},
      {"name": "Confetti", "components": [
        {"type": "ParticleSystem", "settings": {"looping": false, "startColor": [1, 0, 0, 1],
         "bursts": [{"time": 0.1, "count": 40}], "coneAngle": 180}}]}]})");
    GameObject* road = database->LoadTemplate("road");
    // On failure the logged errors are printed, since a null template alone does not tell which
    // field was rejected.
    ASSERT_NE(road, nullptr) << ::testing::PrintToString(log.Texts(LogLevel::Error));
    GameObject& first = Instantiator::Instantiate(*road);
    GameObject& second = Instantiator::Instantiate(*road);
    auto renderer = [](GameObject& clone) {
        return clone.transform().Find("Ground")->gameObject().GetComponent<MeshRenderer>();
    };
    const MeshFilter* filter =
        first.transform().Find("Ground")->gameObject().GetComponent<MeshFilter>();
    EXPECT_EQ(filter->mesh(), PrimitiveMesh::Get(PrimitiveType::Wedge));
    EXPECT_EQ(renderer(first)->sharedMaterial()->color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(renderer(first)->sharedMaterial(), renderer(second)->sharedMaterial())
        << "clones share their template's material";
    EXPECT_FALSE(renderer(first)->castShadows());
    EXPECT_TRUE(renderer(first)->receiveShadows());
    // material() gives this renderer a copy before the colour changes. Writing through
    // sharedMaterial() instead would recolour both clones.
    renderer(first)->material().SetColor(glm::vec4(1.0f));
    EXPECT_EQ(renderer(second)->sharedMaterial()->color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f))
        << "a renderer's own copy stays its own";

    const ParticleSystem::Settings& confetti =
        first.transform().Find("Confetti")->gameObject().GetComponent<ParticleSystem>()->settings();
    EXPECT_FALSE(confetti.looping);
    EXPECT_EQ(confetti.startColor, glm::vec4(1, 0, 0, 1));
    // Fatal on a wrong size, because the next check indexes the first burst.
    ASSERT_EQ(confetti.bursts.size(), 1u);
    EXPECT_EQ(confetti.bursts[0].count, 40);
    EXPECT_FLOAT_EQ(confetti.coneAngle, 180.0f);
}

TEST_F(RenderComponentsTest, AnUnknownShapeOrMaterialIsNamed) {
    struct Case {
        const char* component;
        const char* error;
    };
    const Case cases[] = {
        {R"({"type": "MeshFilter", "mesh": "Cone"})",
         "field 'components[0].mesh': unknown PrimitiveType 'Cone' (one of Box, Sphere, "
         "Capsule, Cylinder, Plane, Wedge)"},
        {R"({"type": "MeshRenderer", "material": "missing_material"})",
         "field 'components[0].material'"},
    };
    int index = 0;
    for (const Case& test : cases) {
        // Drops the previous case's errors, so front() below belongs to this case.
        log.Clear();
        // A new file name per case keeps an earlier load from answering for a later one.
        const std::string path = "bad_" + std::to_string(index++);
        folder.Put(path + ".json",
                   std::string(R"({"name": "Bad", "components": [)") + test.component + "]}");
        EXPECT_EQ(database->LoadTemplate(path), nullptr);
        // Must be fatal: front() on an empty vector is undefined.
        ASSERT_FALSE(log.Texts(LogLevel::Error).empty()) << test.component;
        EXPECT_THAT(log.Texts(LogLevel::Error).front(), ::testing::HasSubstr(test.error));
    }
}

TEST_F(RenderComponentsTest, TheDrawListKeepsEnablingOrderAsRenderersComeAndGo) {
    std::vector<MeshRenderer*> renderers;
    for (int index = 0; index < 5; ++index) {
        renderers.push_back(
            engine.CreateGameObject("r" + std::to_string(index)).AddComponent<MeshRenderer>());
    }
    // Starting from r0 to r4, the three removals leave r2 and r3. Enabling r1 again puts it at the
    // end, not back in its old place, giving r2, r3, r1.
    renderers[1]->SetEnabled(false);
    renderers[4]->gameObject().SetActive(false);
    // From here renderers[0] dangles; it must not be dereferenced.
    engine.DestroyImmediate(renderers[0]->gameObject());
    renderers[1]->SetEnabled(true);
    RenderList<MeshRenderer>& list = RenderList<MeshRenderer>::Of(engine);
    EXPECT_THAT(list.items(), ::testing::ElementsAre(renderers[2], renderers[3], renderers[1]));
    // Taking out r3 and bringing back r4 turns r2, r3, r1 into r2, r1, r4. Activating the object
    // counts as enabling, just as SetEnabled does.
    renderers[3]->SetEnabled(false);
    renderers[4]->gameObject().SetActive(true);
    EXPECT_THAT(list.items(), ::testing::ElementsAre(renderers[2], renderers[1], renderers[4]));
}

// Headless nobody reads the list; a level laid and torn down race after race must not
// grow it for ever.
TEST_F(RenderComponentsTest, ADrawListNobodyReadsStaysWithinTwiceItsLiveEntries) {
    RenderList<MeshRenderer>& list = RenderList<MeshRenderer>::Of(engine);
    GameObject& level = engine.CreateGameObject("level");
    for (int piece = 0; piece < 100; ++piece) {
        // As children of the level, the pieces leave and rejoin the list whenever the level is
        // switched.
        engine.CreateGameObject("piece").AddComponent<MeshRenderer>()->transform().SetParent(
            &level.transform(), false);
    }
    for (int race = 0; race < 200; ++race) {
        level.SetActive(false);
        level.SetActive(true);
    }
    // The bound is twice the 100 live entries plus one. If removed entries were never cleared out,
    // 200 rounds would leave about 20,000 slots. slots() is checked before items(), so the bound
    // has to hold before this test reads the list.
    EXPECT_LE(list.slots(), 201u);
    EXPECT_EQ(list.items().size(), 100u);
}

}  // namespace
}  // namespace brickfall::testing
