#pragma once

#include <memory>

namespace brickfall {

class Engine;
class Texture;

// The picture on screen as a texture (for a frozen screen shown in a raw image). Take it
// at the end of the frame, after the UI is drawn; null when nothing is drawn.
class ScreenCapture {
public:
    static std::shared_ptr<Texture> CaptureScreenshotAsTexture(Engine& engine);
};

}  // namespace brickfall
