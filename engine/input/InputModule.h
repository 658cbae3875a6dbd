#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/input/InputSource.h"

namespace brickfall {

// Opens each frame's input: forgets last frame's presses, then lets every source feed.
class InputModule final : public EngineModule {
public:
    // Returns the source, which lives as long as the module.
    template <class T>
    T& AddSource(std::unique_ptr<T> source) {
        T& added = *source;
        _sources.push_back(std::move(source));
        return added;
    }

    void OnFrameBegin(Engine& engine) override;

private:
    std::vector<std::unique_ptr<InputSource>> _sources;
};

}  // namespace brickfall
