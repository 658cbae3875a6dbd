/*
 * Opens an SDL window with an OpenGL 3.3 core context and ties both to one object's lifetime.
 * Creation goes in stages, subsystems, window, then context, and a failed stage undoes the earlier
 * ones, fills in the error text and returns null. A Window that exists therefore holds both
 * handles, and its destructor releases them in reverse.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

namespace brickfall {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// SDL reads these attributes while creating the window and context, so they must be set before
// SDL_CreateWindow.
void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

// The message is built first, because shutting the subsystems down may change what SDL_GetError
// returns.
std::string Failure(const char* what) {
    std::string error = std::string(what) + ": " + SDL_GetError();
    SDL_QuitSubSystem(kSubsystems);
    return error;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    if (options.size.x <= 0 || options.size.y <= 0) {
        error = "window size must be positive";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, options.offscreen ? "offscreen" : "");
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = Failure("cannot start the video system");
        return nullptr;
    }
    RequestCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.size.x, options.size.y, flags);
    if (!window) {
        error = Failure("cannot open a window");
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        error = Failure("cannot create an OpenGL 3.3 core context");
        return nullptr;
    }
    // Acts on the context just created, which SDL has made current. Offscreen windows do not wait
    // for vsync, whatever the options ask.
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
    return std::unique_ptr<Window>(new Window(window, context, options.offscreen));
}

Window::Window(SDL_Window* window, void* context, bool offscreen)
    : _window(window), _context(context), _offscreen(offscreen) {}

// The context goes before the window it was made for, and the video system last because both calls
// need it.
Window::~Window() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(kSubsystems);
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

void Window::ToggleFullscreen() {
    _fullscreen = !_fullscreen;
    SDL_SetWindowFullscreen(_window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(_window);
}

}  // namespace brickfall
