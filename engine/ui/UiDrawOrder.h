#pragma once

#include <cstdint>
#include <vector>

namespace brickfall {

class Canvas;
class Engine;
class Graphic;

// The UI's graphics in drawing order: canvases by sorting order, then hierarchy order.
// Which graphic belongs to which canvas is gathered again only when the scene's structure
// changes (objects or components come or go, move or are (de)activated); sorting orders
// and enabled switches are read on every call, as they change without a structure notice.
class UiDrawOrder {
public:
    explicit UiDrawOrder(Engine& engine) : _engine(engine) {}

    static UiDrawOrder& Of(Engine& engine);

    // Only active and enabled graphics of active and enabled canvases. Valid until the
    // next call.
    const std::vector<Graphic*>& Graphics();

private:
    struct Layer {
        Canvas* canvas;
        // Its own graphics, those of nested canvases left out, in hierarchy order.
        std::vector<Graphic*> graphics;
    };

    void GatherIfStale();
    void SortLayers();

    Engine& _engine;
    bool _gathered = false;
    std::uint64_t _gatheredVersion = 0;
    std::vector<Layer> _layers;
    std::vector<const Layer*> _sorted;
    std::vector<Graphic*> _drawn;
};

}  // namespace brickfall
