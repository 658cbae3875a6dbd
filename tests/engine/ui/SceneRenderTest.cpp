/*
 * Renders one small 3D scene with an interface over it into an offscreen window, then judges it by
 * single pixels and by what scripted pointer input does. The fixture builds the world and the
 * interface afresh for each test and keeps the screen rectangles of the button and slider for the
 * tests to aim at. World points go through the camera to reach a pixel, while interface points are
 * already in screen pixels. Both count y from the bottom and are flipped to the bitmap's rows,
 * which count from the top. The pointer tests run frames without reading the picture back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/PngWriter.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "tests/support/OffscreenEngine.h"

namespace brickfall::testing {
namespace {

// The fixed pixel positions in the tests, such as row 150 for the horizon, hold only for this size
// and the camera set in BuildWorld.
constexpr glm::ivec2 kSize{360, 640};
constexpr glm::vec3 kSky{0.4f, 0.6f, 0.9f};
constexpr glm::vec3 kFog{0.85f, 0.85f, 0.9f};
constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kGrass{0.3f, 0.7f, 0.3f, 1.0f};
constexpr glm::vec4 kYellow{1.0f, 0.85f, 0.0f, 1.0f};
constexpr glm::vec4 kTrack{0.15f, 0.15f, 0.15f, 1.0f};
constexpr glm::vec4 kMagenta{0.9f, 0.1f, 0.8f, 1.0f};

// The result runs from 0 to 255. The tests count a pixel as white above 230; the button's magenta
// comes to about 107 and the fog to about 218, so neither passes for a glyph.
float Luminance(glm::u8vec4 pixel) {
    return 0.299f * pixel.r + 0.587f * pixel.g + 0.114f * pixel.b;
}

// Within 0.12 on every channel.
::testing::AssertionResult Near(glm::u8vec4 pixel, glm::vec3 expected) {
    // Alpha is dropped here, and the tolerance of 0.12 is about 30 of the 255 steps.
    const glm::vec3 actual = glm::vec3(pixel) / 255.0f;
    if (glm::all(glm::lessThan(glm::abs(actual - expected), glm::vec3(0.12f)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b)
           << ") is not near (" << expected.r * 255 << ", " << expected.g * 255 << ", "
           << expected.b * 255 << ")";
}

class SceneRender : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use the renderer
    // and the pointers below without checking them.
    void SetUp() override {
        ASSERT_TRUE(offscreen.window);
        ASSERT_TRUE(offscreen.InstallRenderer());
        engine().AddModule(std::make_unique<UiModule>());
        BuildWorld();
        BuildInterface();
    }

    Engine& engine() { return *offscreen.engine; }

    // The position is the object's centre: a box 2 high at y = 1 stands on the ground at y = 0.
    // The shape argument lets the same helper lay the ground plane.
    GameObject& Box(const char* name, glm::vec3 position, glm::vec3 scale, glm::vec4 color,
                    PrimitiveType shape = PrimitiveType::Box) {
        GameObject& object = engine().CreateGameObject(name);
        object.transform().SetLocalPosition(position);
        object.transform().SetLocalScale(scale);
        object.AddComponent<MeshFilter>()->SetMesh(PrimitiveMesh::Get(shape));
        object.AddComponent<MeshRenderer>()->material().SetColor(Material::kColor, color);
        return object;
    }

    void BuildWorld() {
        GameObject& eye = engine().CreateGameObject("Camera");
        eye.transform().SetPosition({0, 7, -9});
        eye.transform().LookAt({0, 0, 6});
        camera = eye.AddComponent<Camera>();
        camera->SetBackgroundColor(glm::vec4(kSky, 1.0f));
        // Fog thickens from 20 to 45 units. The red box, about 13 from the camera, keeps its
        // colour, while the far box, nearly 80 away, takes on the fog's.
        camera->SetFog(true, kFog, 20.0f, 45.0f);

        GameObject& sun = engine().CreateGameObject("Sun");
        sun.transform().SetEulerAngles({35, -80, 0});
        sun.AddComponent<Light>()->shadowStrength = 1.0f;

        Box("Ground", {0, 0, 20}, {60, 1, 120}, kGrass, PrimitiveType::Plane);
        red = &Box("Red", {0, 1, 3}, {2, 2, 2}, kRed);
        far = &Box("Far", {0, 4, 70}, {8, 8, 2}, glm::vec4(0.1f, 0.1f, 0.9f, 1.0f));

        GameObject& label = engine().CreateGameObject("Label");
        label.transform().SetPosition({0, 3.2f, 3});
        auto* text = label.AddComponent<TextMesh>();
        text->SetText("BRICK");
        text->SetCharacterSize(1.2f);
    }

    RectTransform& Element(const char* name, Transform& parent) {
        GameObject& object = engine().CreateGameObject(name);
        object.transform().SetParent(&parent, false);
        return *object.AddComponent<RectTransform>();
    }

    void BuildInterface() {
        GameObject& root = engine().CreateGameObject("Canvas");
        root.AddComponent<Canvas>();
        root.AddComponent<RectTransform>()->Stretch();

        RectTransform& track = Element("Progress", root.transform());
        // The track hangs from the middle of the bottom edge and is raised by 80; the play button
        // below does the same from the top edge, lowered by 120. That leaves the middle of the
        // screen free for the 3D scene.
        track.anchorMin = track.anchorMax = {0.5f, 0.0f};
        track.sizeDelta = {600, 40};
        track.anchoredPosition = {0, 80};
        track.gameObject().AddComponent<Image>()->SetColor(kTrack);
        slider = track.gameObject().AddComponent<Slider>();
        RectTransform& fill = Element("Fill", track.transform());
        fill.Stretch();
        fill.gameObject().AddComponent<Image>()->SetColor(kYellow);
        slider->SetFillRect(&fill);
        slider->SetInteractable(false);
        // The picture test samples the track at 0.5 and 0.9 of its width, one on each side of this
        // value, so it sees both the fill and the bare track.
        slider->SetValue(0.75f);

        RectTransform& play = Element("Play", root.transform());
        play.anchorMin = play.anchorMax = {0.5f, 1.0f};
        play.sizeDelta = {300, 120};
        play.anchoredPosition = {0, -120};
        auto* face = play.gameObject().AddComponent<Image>();
        face->SetColor(kMagenta);
        button = play.gameObject().AddComponent<Button>();
        button->SetTargetGraphic(face);
        button->onClick().AddListener([this] { ++clicks; });
        RectTransform& caption = Element("Caption", play.transform());
        caption.Stretch();
        auto* words = caption.gameObject().AddComponent<Text>();
        words->SetText("PLAY");
        words->SetFontSize(70);
        // Taken once the layout is set, because the pointer tests script their taps from these
        // before the first frame runs. A test that moves either element would have to take them
        // again.
        buttonRect = play.ScreenRect();
        sliderRect = track.ScreenRect();
    }

    // Each call runs a whole engine frame, so it also moves any scripted input on by one.
    Bitmap Draw() {
        engine().RunFrame();
        return offscreen.renderer->ReadPixels();
    }

    glm::ivec2 PixelOf(glm::vec3 world) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        // The extra 1 keeps the row inside the picture: screen y 0 becomes row 639 and y 639
        // becomes row 0.
        return {static_cast<int>(screen.x), kSize.y - 1 - static_cast<int>(screen.y)};
    }
    static glm::u8vec4 At(const Bitmap& picture, glm::ivec2 pixel) {
        return picture.At(pixel.x, pixel.y);
    }
    static glm::u8vec4 AtScreen(const Bitmap& picture, glm::vec2 screen) {
        return picture.At(static_cast<int>(screen.x), kSize.y - 1 - static_cast<int>(screen.y));
    }

    OffscreenEngine offscreen{kSize};
    Camera* camera = nullptr;
    GameObject* red = nullptr;
    GameObject* far = nullptr;
    Slider* slider = nullptr;
    Button* button = nullptr;
    Rect buttonRect;
    Rect sliderRect;
    int clicks = 0;
};

TEST_F(SceneRender, DrawsBoxesShadowFogLabelAndInterface) {
    const Bitmap picture = Draw();
    ASSERT_EQ(picture.width(), kSize.x);
    std::string error;
    // Saved before the colour checks, so a failing run still leaves the picture in the working
    // directory to look at.
    const auto saved = std::filesystem::current_path() / "scene_render.png";
    EXPECT_TRUE(PngWriter::Write(saved, picture, error)) << error;

    // The sky is the camera's background; the horizon is lost in fog.
    EXPECT_TRUE(Near(picture.At(kSize.x / 2, 150), kFog));
    EXPECT_TRUE(Near(picture.At(20, 20), kSky));
    // The near box's sunlit top is bright red, its front (away from the sun) darker.
    EXPECT_TRUE(Near(At(picture, PixelOf({0, 2, 3})), glm::vec3(kRed) * 0.95f));
    // The two points are the centres of the box's front and top faces: it spans y 0 to 2 and z 2
    // to 4.
    EXPECT_LT(Luminance(At(picture, PixelOf({0, 1, 2}))),
              Luminance(At(picture, PixelOf({0, 2, 3}))));
    // The box's shadow, thrown along the light to the -x side, darkens the ground there.
    const glm::vec3 toward = -far->engine().Find("Sun")->transform().forward();
    // Follows the light from a point inside the box, 1.2 up, down to the ground: dividing by
    // toward.y makes the drop exactly 1.2. With the sun 35 degrees high the point lands about 1.7
    // to the side, clear of the box's edge at x = -1.
    const glm::vec3 shadowed = glm::vec3(0, 1.2f, 3) + (-toward) * (1.2f / toward.y);
    // The mirror image on the sunlit side. The camera sits at x = 0, so both points are equally
    // far from it and differ in shadow, not in distance or fog.
    const glm::vec3 lit = glm::vec3(-shadowed.x, 0.0f, shadowed.z);
    EXPECT_LT(Luminance(At(picture, PixelOf({shadowed.x, 0, shadowed.z}))),
              0.7f * Luminance(At(picture, PixelOf(lit))));
    // The far box is lost in fog.
    EXPECT_TRUE(Near(At(picture, PixelOf({3, 0.5f, 69})), kFog));
    // The label draws white glyphs above the box.
    int white = 0;
    const glm::ivec2 label = PixelOf({0, 3.2f, 3});
    for (int x = label.x - 60; x < label.x + 60; ++x) {
        for (int y = label.y - 15; y < label.y + 15; ++y) {
            white += Luminance(picture.At(x, y)) > 230.0f ? 1 : 0;
        }
    }
    EXPECT_GT(white, 100);
    // The slider's fill covers three quarters of its track.
    const float sliderY = sliderRect.center().y;
    // Half way along lies under the fill, which ends at three quarters; the sample after it, at
    // 0.9, lies beyond the end.
    EXPECT_TRUE(
        Near(AtScreen(picture, {glm::mix(sliderRect.min.x, sliderRect.max.x, 0.5f), sliderY}),
             glm::vec3(kYellow)));
    EXPECT_TRUE(
        Near(AtScreen(picture, {glm::mix(sliderRect.min.x, sliderRect.max.x, 0.9f), sliderY}),
             glm::vec3(kTrack)));
    // The button's face, with its caption written in white across the middle.
    EXPECT_TRUE(Near(AtScreen(picture, buttonRect.min + glm::vec2(8)), glm::vec3(kMagenta)));
    // Counts along a single row through the middle of the button, where the strokes of the letters
    // cross it.
    int captionPixels = 0;
    for (float x = buttonRect.min.x; x < buttonRect.max.x; x += 1.0f) {
        captionPixels += Luminance(AtScreen(picture, {x, buttonRect.center().y})) > 230.0f ? 1 : 0;
    }
    EXPECT_GT(captionPixels, 10);
}

TEST_F(SceneRender, ScriptedTapsClickTheButtonOnlyWhenOverIt) {
    // Of these three gestures only the first counts. The second lands on the slider, and the third
    // presses on the button but lets go over the slider.
    offscreen.script->Tap(0, buttonRect.center())
        .Tap(3, sliderRect.center())
        .At(6, [this](Input& input) { input.PressPointer(buttonRect.center()); })
        .At(7, [this](Input& input) { input.ReleasePointer(sliderRect.center()); });
    for (int frame = 0; frame < 9; ++frame) {
        engine().RunFrame();
    }
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    // Script frames count on from the start of the test: nine have run, so frame 10 falls within
    // the next four, 9 to 12.
    offscreen.script->Tap(10, buttonRect.center());
    for (int frame = 0; frame < 4; ++frame) {
        engine().RunFrame();
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(SceneRender, PointerOverInterfaceIsReported) {
    offscreen.script->At(0, [this](Input& input) { input.MovePointer(buttonRect.center()); })
        .At(1, [](Input& input) {
            // The left edge at half height, between the button near the top and the track near the
            // bottom. The root canvas covers this point too, but has no graphic of its own to hit.
            input.MovePointer({5, 320});
        });
    engine().RunFrame();
    EXPECT_TRUE(UiModule::IsPointerOverUI(engine()));
    engine().RunFrame();
    EXPECT_FALSE(UiModule::IsPointerOverUI(engine()));
}

}  // namespace
}  // namespace brickfall::testing
