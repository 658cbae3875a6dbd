/*
 * Loads the default font at the first request and remembers the outcome, failure included, so
 * later calls neither search the disk nor log again.
 */
#include "engine/render/FontLibrary.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/FontLocator.h"

namespace brickfall {

FontLibrary& FontLibrary::Of(Engine& engine) {
    return engine.services().Get<FontLibrary>();
}

const Font* FontLibrary::Default() {
    if (_tried) {
        return _default.get();
    }
    // Set before the attempt, so that both failures below count as tried and later calls just
    // return the null `_default`.
    _tried = true;
    const auto path = FontLocator::Find(FontLocator::kDefaultFont);
    if (!path) {
        Log::Error(std::string("font '") + std::string(FontLocator::kDefaultFont) +
                       "' is not installed (package fonts-dejavu-core); text is not drawn",
                   nullptr, "render");
        return nullptr;
    }
    std::string error;
    _default = Font::Load(*path, kDefaultPixelSize, error);
    if (!_default) {
        Log::Error(error, nullptr, "render");
    }
    return _default.get();
}

}  // namespace brickfall
