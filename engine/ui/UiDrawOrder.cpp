/*
 * Builds the ordered list of graphics that both UI drawing and pointer hits work from. Graphics
 * are gathered into one layer per canvas when the structure version changes, the layers are
 * sorted, and disabled canvases and graphics are filtered out into a list that each call
 * overwrites. The sorted list points into the gathered layers, so it must be rebuilt after each
 * gathering.
 */
#include "engine/ui/UiDrawOrder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace brickfall {

// The instance is created on first use and kept in the engine's services.
UiDrawOrder& UiDrawOrder::Of(Engine& engine) {
    if (UiDrawOrder* existing = engine.services().Find<UiDrawOrder>()) {
        return *existing;
    }
    return engine.services().Emplace<UiDrawOrder>(engine);
}

const std::vector<Graphic*>& UiDrawOrder::Graphics() {
    GatherIfStale();
    SortLayers();
    _drawn.clear();
    for (const Layer* layer : _sorted) {
        if (!layer->canvas->isActiveAndEnabled()) {
            continue;
        }
        for (Graphic* graphic : layer->graphics) {
            if (graphic->isActiveAndEnabled()) {
                _drawn.push_back(graphic);
            }
        }
    }
    return _drawn;
}

void UiDrawOrder::GatherIfStale() {
    const std::uint64_t version = _engine.lifecycle().structureVersion();
    // The flag makes the first call gather even if the version equals its initial 0.
    if (_gathered && version == _gatheredVersion) {
        return;
    }
    _layers.clear();
    for (Canvas* canvas : _engine.FindObjectsOfType<Canvas>()) {
        Layer& layer = _layers.emplace_back(Layer{canvas, {}});
        for (Graphic* graphic : canvas->GetComponentsInChildren<Graphic>()) {
            // A nested canvas draws its own children.
            if (graphic->GetComponentInParent<Canvas>() == canvas) {
                layer.graphics.push_back(graphic);
            }
        }
    }
    _gathered = true;
    _gatheredVersion = version;
}

// Each canvas goes after those of its sorting order already placed, so canvases of one
// order keep their hierarchy order.
void UiDrawOrder::SortLayers() {
    _sorted.clear();
    for (const Layer& layer : _layers) {
        const int order = layer.canvas->sortingOrder();
        // With orders 0, 1, 1 placed, another 1 goes last and another 0 goes second.
        const auto after = std::upper_bound(_sorted.begin(), _sorted.end(), order,
                                            [](int wanted, const Layer* placed) {
                                                return wanted < placed->canvas->sortingOrder();
                                            });
        _sorted.insert(after, &layer);
    }
}

}  // namespace brickfall
