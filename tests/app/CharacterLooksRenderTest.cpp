/*
 * Checks the look of the player character by running the engine offscreen and counting pixels.
 * SetUp installs the services and settings, builds a lit track with a camera and then creates the
 * racer. Seconds advances the simulation with the camera beside the hips, and Picture reads the
 * last frame and saves it as a PNG in the working directory. Other helpers reduce pictures to
 * numbers, such as changed pixels, dust pixels or the racer's top row, which the test compares
 * while the racer runs, kicks up dust and lies knocked down.
 */
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/GameAssets.h"
#include "characters/CharacterController.h"
#include "characters/CharacterEffects.h"
#include "data/player/PlayerDataSystem.h"
#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/PowerupSettingsSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PngWriter.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "framework/ServiceLocator.h"
#include "tests/support/OffscreenEngine.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

constexpr glm::ivec2 kSize{240, 320};
// Fifty frames a second, so half a second is 25 frames.
constexpr float kFrame = 1.0f / 50.0f;
constexpr glm::vec4 kBackground{0.1f, 0.1f, 0.15f, 1.0f};
constexpr glm::vec4 kGrass{0.1f, 0.35f, 0.1f, 1.0f};
// Where the side camera looks from, beside the track, level with the racer's chest.
constexpr glm::vec3 kEyeOffset{6.0f, 0.7f, 0.0f};

// One colour channel over the limit is enough, and a difference of exactly that limit still counts
// as equal. The bytes widen to int before the subtraction, so negative differences survive until
// abs.
bool Differs(glm::u8vec4 a, glm::u8vec4 b, int by) {
    return std::abs(a.r - b.r) > by || std::abs(a.g - b.g) > by || std::abs(a.b - b.b) > by;
}

// Light, low-saturation pixels: the dust, which neither the grass, the night sky nor the
// racer's blue and white look like.
bool IsDust(glm::u8vec4 pixel) {
    const int low = std::min({pixel.r, pixel.g, pixel.b});
    const int high = std::max({pixel.r, pixel.g, pixel.b});
    // A pixel of (180, 160, 140) passes, with a spread of 40 and more red than blue. The least
    // spread shuts out greys and whites, the greatest shuts out strong colours, and the last test
    // shuts out bluish pixels.
    return high > 120 && high < 235 && high - low > 20 && high - low < 90 && pixel.r >= pixel.b;
}

// The shipped player on a grass track, drawn offscreen by a camera that keeps beside it.
class CharacterLooksRender : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT leaves SetUp at once, so the steps below can count on a window and a
        // renderer.
        ASSERT_TRUE(offscreen.window);
        ASSERT_TRUE(offscreen.InstallRenderer());
        PlatformServices::Install(engine(), data.path());
        AssetDatabase& database = GameAssets::Open(engine(), GameAssets::DefaultFolder().value());
        ServiceLocator::Instance(engine());
        // The systems get their settings before the racer is created, so its components can find
        // them from the start.
        ServiceLocator::AddSystem<OtherSettingsSystem>(engine())->settingsBase =
            AssetRef("settings/other", database.LoadAsset<OtherSettingsBase>("settings/other"));
        ServiceLocator::AddSystem<PowerupSettingsSystem>(engine())->settingsBase = AssetRef(
            "settings/powerups", database.LoadAsset<PowerupSettingsBase>("settings/powerups"));
        ServiceLocator::AddSystem<PlayerDataSystem>(engine());
        // A fixed seed repeats the engine's random draws from run to run, which keeps the pixel
        // counts comparable with the fixed limits.
        engine().random().Seed(4);
        BuildTrack();
        const GameObject* original = database.LoadTemplate("templates/characters/player");
        ASSERT_NE(original, nullptr);
        racer = Instantiator::Instantiate(*original).GetComponent<CharacterController>();
        ASSERT_NE(racer, nullptr);
        racer->Init({0, 0.6f, 0}, nullptr);
        // The path must match the template's hierarchy. Seconds, Row and Columns all follow this
        // transform, so it has to be found before any of them runs.
        hips = racer->transform().Find("Visual/Ragdoll/Hips");
        ASSERT_NE(hips, nullptr);
    }

    Engine& engine() { return *offscreen.engine; }

    void BuildTrack() {
        GameObject& ground = engine().CreateGameObject("Ground");
        ground.SetTag("Ground");
        ground.SetLayer(engine().layers().NameToLayer("Ground"));
        // For a unit box scaled as below, the top lies at height 0 (-0.5 + 0.5) and the track runs
        // from z = -10 to z = 190.
        ground.transform().SetPosition({0, -0.5f, 90});
        ground.transform().SetLocalScale({10, 1, 200});
        ground.AddComponent<BoxCollider>();
        ground.AddComponent<MeshFilter>()->SetMesh(PrimitiveMesh::Get(PrimitiveType::Box));
        ground.AddComponent<MeshRenderer>()->material().SetColor(Material::kColor, kGrass);
        GameObject& sun = engine().CreateGameObject("Sun");
        sun.transform().SetEulerAngles({50, -60, 0});
        sun.AddComponent<Light>();
        camera = engine().CreateGameObject("Camera").AddComponent<Camera>();
        camera->SetBackgroundColor(kBackground);
    }

    // Frames in which the camera keeps level with the ragdoll's hips.
    void Seconds(float seconds) {
        // The small margin absorbs rounding in the running sum, so that 0.1 seconds give five
        // frames and not a sixth.
        for (float run = 0.0f; run < seconds - 1e-4f; run += kFrame) {
            // The position is read before the frame runs, so the camera trails the hips by one
            // frame. Only z is followed; with a fixed camera height, a fall shows as a lower top
            // in the picture.
            const glm::vec3 beside{0.0f, 0.0f, hips->position().z};
            camera->transform().SetPosition(beside + kEyeOffset);
            camera->transform().LookAt(beside + glm::vec3(0, kEyeOffset.y, 0));
            engine().RunFrame(kFrame);
        }
    }

    Bitmap Picture(const std::string& name) {
        Bitmap picture = offscreen.renderer->ReadPixels();
        std::string error;
        // EXPECT reports a failed write and still returns the picture; ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(
            PngWriter::Write(std::filesystem::current_path() / (name + ".png"), picture, error))
            << error;
        return picture;
    }

    // The screen columns around the racer, and the picture row of a height above the ground
    // beside it (rows count down from the top).
    int Row(float height) const {
        const glm::vec3 at{0.0f, height, hips->position().z};
        // Screen points count up from the bottom, so the value is flipped: a y of 0 becomes row
        // 319 of 320.
        return kSize.y - 1 - static_cast<int>(camera->WorldToScreenPoint(at).y);
    }
    glm::ivec2 Columns() const {
        const float z = hips->position().z;
        const auto column = [&](float dz) {
            // Clamped because TopOfRacer reads pixels at these columns, which must lie inside the
            // picture.
            return std::clamp(static_cast<int>(camera->WorldToScreenPoint({0, 0.5f, z + dz}).x), 0,
                              kSize.x - 1);
        };
        // Which end of the span is further left depends on the way the camera faces, so the pair
        // is put in order.
        const int a = column(-1.0f);
        const int b = column(1.0f);
        return {std::min(a, b), std::max(a, b)};
    }

    // The highest row, around the racer, with anything but the sky on it.
    int TopOfRacer(const Bitmap& picture) const {
        // The conversion to bytes truncates: 0.1 becomes 25 and 0.15 becomes 38. The tolerance
        // used below absorbs small rounding differences in the rendered sky.
        const glm::u8vec4 sky = glm::u8vec4(kBackground * 255.0f);
        const glm::ivec2 columns = Columns();
        for (int y = 0; y < kSize.y; ++y) {
            for (int x = columns.x; x <= columns.y; ++x) {
                if (Differs(picture.At(x, y), sky, 12)) {
                    return y;
                }
            }
        }
        // With nothing but sky the result is one past the last row, which compares as lower than
        // any real row.
        return kSize.y;
    }

    static int ChangedPixels(const Bitmap& a, const Bitmap& b) {
        int changed = 0;
        for (int y = 0; y < kSize.y; ++y) {
            for (int x = 0; x < kSize.x; ++x) {
                // The limit of 40 leaves slight shifts in shade uncounted.
                changed += Differs(a.At(x, y), b.At(x, y), 40) ? 1 : 0;
            }
        }
        return changed;
    }
    static int DustPixels(const Bitmap& picture) {
        int dust = 0;
        for (int y = 0; y < kSize.y; ++y) {
            for (int x = 0; x < kSize.x; ++x) {
                dust += IsDust(picture.At(x, y)) ? 1 : 0;
            }
        }
        return dust;
    }

    // Members are destroyed in reverse order, so the engine goes first, while the folder and the
    // log sink it may still use exist.
    CapturingLogSink log;
    TemporaryFolder data;
    OffscreenEngine offscreen{kSize};
    Camera* camera = nullptr;
    CharacterController* racer = nullptr;
    const Transform* hips = nullptr;
};

TEST_F(CharacterLooksRender, RollingRacerRunsRaisesDustAndFallsLimpWhenKnockedDown) {
    Seconds(0.5f);
    racer->StartRace();
    Seconds(0.6f);
    const Bitmap stride = Picture("racer_run_a");
    Seconds(0.12f);
    const Bitmap nextStride = Picture("racer_run_b");
    EXPECT_EQ(racer->state(), CharacterController::States::ROLLING);
    // The camera keeps beside the racer, so only the racer's own moves change the picture.
    EXPECT_GT(ChangedPixels(stride, nextStride), 30) << "the limbs move while running";
    // Rows grow downwards, so a smaller row means that the racer reaches higher than 0.9 above the
    // ground.
    EXPECT_LT(TopOfRacer(nextStride), Row(0.9f)) << "the runner stands upright";

    // The running picture may already hold pixels that pass as dust, so the jump effect is
    // measured as an increase over it.
    const int dustBefore = DustPixels(nextStride);
    racer->effects()->PlayJumpFx();
    Seconds(0.1f);
    EXPECT_GT(DustPixels(Picture("racer_jump_dust")), dustBefore + 30);

    racer->ApplyHit(false, false);
    // Eighty frames leave the body time to fall before the picture is taken.
    Seconds(1.6f);
    const Bitmap down = Picture("racer_knocked_down");
    EXPECT_EQ(racer->state(), CharacterController::States::OBSTACLE_HIT);
    // Here a larger row means lower: around the hips, nothing but sky is seen at or above a height
    // of 0.55.
    EXPECT_GT(TopOfRacer(down), Row(0.55f)) << "the body lies slumped on the track";
    // The sink is made before the engine, so errors logged during SetUp fail the test too.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty())
        << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

}  // namespace
}  // namespace brickfall::testing
