/*
 * Captures the window and context current on the calling thread through SDL, and binds that pair
 * again on request.
 */
#include "engine/platform/GlContext.h"

#include <SDL.h>

namespace brickfall {

GlContext GlContext::Current() {
    GlContext current;
    current._window = SDL_GL_GetCurrentWindow();
    current._context = SDL_GL_GetCurrentContext();
    return current;
}

void GlContext::MakeCurrent() const {
    if (_context) {
        SDL_GL_MakeCurrent(_window, _context);
    }
}

}  // namespace brickfall
