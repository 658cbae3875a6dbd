#pragma once

#include <memory>

namespace brickfall {

class Engine;
class Font;

// The fonts the engine has loaded, shared by 3D labels and the UI.
class FontLibrary {
public:
    static constexpr int kDefaultPixelSize = 48;

    static FontLibrary& Of(Engine& engine);

    // The default font, loaded on first use; null (after one error line) when it is not
    // installed.
    const Font* Default();

private:
    std::shared_ptr<Font> _default;
    bool _tried = false;
};

}  // namespace brickfall
