#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"

namespace brickfall::testing {

// An engine drawing into an offscreen OpenGL surface (no display needed), with scripted
// input. Modules in frame order: input, the renderer, then what the test adds (the UI).
class OffscreenEngine {
public:
    explicit OffscreenEngine(glm::ivec2 size) {
        KeepDriverLoaded();
        std::string error;
        window = Window::Create({.title = "test", .size = size, .offscreen = true}, error);
        if (!window) {
            ADD_FAILURE() << error;
            return;
        }
        engine = std::make_unique<Engine>();
        Screen::Of(*engine).SetSize(window->drawableSize());
        auto inputModule = std::make_unique<InputModule>();
        script = &inputModule->AddSource(std::make_unique<ScriptedInput>());
        engine->AddModule(std::move(inputModule));
    }

    bool InstallRenderer() {
        std::string error;
        auto created = GlRenderer::Create(error);
        if (!created) {
            ADD_FAILURE() << error;
            return false;
        }
        renderer = &Renderer::Install(*engine, std::move(created));
        return true;
    }

    // The driver unloads its libraries at exit, before the leak checker names the frames
    // of what they keep; pinned, their leaks match the driver suppressions.
    static void KeepDriverLoaded() {
        for (const char* library :
             {"libEGL.so.1", "libEGL_mesa.so.0", "libGLX_mesa.so.0",
              "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libgallium_dri.so"}) {
            dlopen(library, RTLD_LAZY | RTLD_NODELETE);
        }
    }

    // Writes a picture the test drew into the working folder, for a person to look at.
    static void SavePicture(const Bitmap& picture, const std::string& name) {
        std::string error;
        EXPECT_TRUE(
            PngWriter::Write(std::filesystem::current_path() / (name + ".png"), picture, error))
            << error;
    }

    // The window goes last, after everything that holds GPU objects.
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    ScriptedInput* script = nullptr;
    Renderer* renderer = nullptr;
};

}  // namespace brickfall::testing
