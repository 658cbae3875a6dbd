#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/Screen.h"

struct SDL_Window;

namespace brickfall {

struct WindowOptions {
    std::string title = "Brickfall";
    glm::ivec2 size = Screen::kDefaultSize;
    // Draws into an offscreen surface (no display needed), for screenshots and tests.
    bool offscreen = false;
    bool vsync = true;
};

// The game's window and its OpenGL 3.3 core context.
class Window {
public:
    // Null, with `error` saying why, when no window or context can be had.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pixels that the context draws into.
    glm::ivec2 drawableSize() const;
    bool offscreen() const { return _offscreen; }
    bool fullscreen() const { return _fullscreen; }
    void ToggleFullscreen();
    void SwapBuffers();
    std::uint32_t id() const;

private:
    Window(SDL_Window* window, void* context, bool offscreen);

    SDL_Window* _window;
    void* _context;
    bool _offscreen;
    bool _fullscreen = false;
};

}  // namespace brickfall
