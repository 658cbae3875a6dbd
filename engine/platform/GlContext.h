#pragma once

struct SDL_Window;

namespace brickfall {

// An OpenGL context and the window it draws into, as current on this thread when captured.
// GL names belong to the context that made them, so whoever makes them makes its own context
// current again before it uses or deletes them.
class GlContext {
public:
    static GlContext Current();

    // Makes it current again (cheap when it already is); nothing when it is empty.
    void MakeCurrent() const;

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace brickfall
