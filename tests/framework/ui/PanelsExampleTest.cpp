/*
 * Boots the panels example scene and plays a click through it: the menu opens by itself, code
 * opens the dialog, and scripted pointer input presses the dialog's button to close it. The
 * fixture adds the input and UI modules before the scene starts, then keeps pointers to the input
 * script and the panel system. The test steps frames and compares the stack, the blur layer and
 * the close events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Bitmap.h"
#include "engine/platform/PngWriter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "framework/ServiceLocator.h"
#include "framework/ui/DialogPanel.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UISystem.h"
#include "tests/engine/core/Probe.h"
#include "tests/framework/ExampleScenes.h"
#include "tests/support/OffscreenEngine.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;

constexpr const char* kExample = "examples/panels/scenes/panels";

// The example's menu opens itself; its dialog (blur behind it) is opened by code and closed
// by its own OK button.
class PanelsExample : public ::testing::Test {
protected:
    PanelsExample() {
        auto input = std::make_unique<InputModule>();
        // The module owns the script and the engine takes over the module. Moving the unique_ptr
        // does not move the object, so this pointer stays valid.
        script = &input->AddSource(std::make_unique<ScriptedInput>());
        engine.AddModule(std::move(input));
        engine.AddModule(std::make_unique<UiModule>());
        OpenExampleAssets(engine);
        BootExampleScene(engine, kExample);
        // Fetched after the boot, since the system comes with the scene; the test checks it for
        // null first.
        ui = ServiceLocator::GetSystem<UISystem>(engine);
    }

    // Takes the position from the actual layout, so moving the button does not break the click.
    // The path must name an existing object with a RectTransform, as neither lookup is checked.
    glm::vec2 ScreenPointOf(const char* path) {
        return engine.Find(path)->GetComponent<RectTransform>()->ScreenRect().center();
    }

    Engine engine;
    ScriptedInput* script = nullptr;
    UISystem* ui = nullptr;
};

TEST_F(PanelsExample, TheMenuOpensItselfAndTheDialogsButtonClosesTheDialogOverIt) {
    ASSERT_NE(ui, nullptr);
    Journal heard;
    ui->OnClose().AddListener([&](UIPanel& panel) { heard.Add("closed " + panel.name()); });
    ui->OnCloseAll().AddListener([&] { heard.Add("all closed"); });
    // The menu needs this first frame to open itself.
    HeadlessDriver(engine).RunFrames(1);
    ASSERT_TRUE(ui->IsPanelOpened<UIPanel>());
    EXPECT_EQ(ui->Get<UIPanel>()->name(), "Menu");

    DialogPanel* dialog = ui->Open<DialogPanel>();
    ASSERT_NE(dialog, nullptr);
    GameObject& blurLayer = engine.Find("UI")->transform().Find("Blur")->gameObject();
    EXPECT_TRUE(blurLayer.activeSelf());
    EXPECT_EQ(blurLayer.GetComponent<Canvas>()->sortingOrder(), 19) << "just behind the dialog";

    const glm::vec2 okButton = ScreenPointOf("UI/Dialog/Box/Close");
    // The pointer moves one step before the tap, so the hover can be checked while the dialog is
    // still open.
    script->At(0, [&](Input& input) { input.MovePointer(okButton); }).Tap(1, okButton);
    HeadlessDriver(engine).RunFrames(1);
    EXPECT_TRUE(ui->IsPointerOverUIElement());
    // Leaves room for the tap and for the close event, which is heard a frame after the close.
    HeadlessDriver(engine).RunFrames(4);
    EXPECT_FALSE(ui->IsPanelOpened<DialogPanel>());
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_FALSE(blurLayer.activeSelf());
    EXPECT_EQ(ui->Get<UIPanel>()->name(), "Menu");
    EXPECT_THAT(heard.lines, ElementsAre("closed Dialog")) << "the menu is still open";
}

}  // namespace
}  // namespace brickfall::testing
