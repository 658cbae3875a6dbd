/*
 * Copies the renderer's current pixels into a texture; with no renderer the bitmap stays empty and
 * the result is null.
 */
#include "engine/ui/ScreenCapture.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace brickfall {

std::shared_ptr<Texture> ScreenCapture::CaptureScreenshotAsTexture(Engine& engine) {
    Renderer* renderer = Renderer::Of(engine);
    const Bitmap pixels = renderer ? renderer->ReadPixels() : Bitmap();
    return pixels.empty() ? nullptr : Texture::FromBitmap(pixels);
}

}  // namespace brickfall
