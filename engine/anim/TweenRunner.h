#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenRecord.h"
#include "engine/core/Behaviour.h"

namespace brickfall {

class Engine;
class Object;

// Runs every tween of an engine in the Update pass, from a hidden object kept across
// scenes. A tween animates one value of a target object between its value at the start
// and an end value; it dies silently with its target.
class TweenRunner final : public Behaviour {
public:
    // Made on first use.
    static TweenRunner& Of(Engine& engine);

    // Any value glm::mix blends (float, vectors, colours).
    template <class T>
    Tween To(Object& target, std::function<T()> get, std::function<void(const T&)> set, T to,
             float duration) {
        return Add(
            target,
            [get = std::move(get), set = std::move(set), to] {
                return std::function<void(float)>(
                    [from = get(), set, to](float progress) { set(glm::mix(from, to, progress)); });
            },
            duration);
    }

    int activeCount() const;
    TweenRecord* Find(std::uint64_t id) const;

protected:
    void Update() override;

private:
    Tween Add(Object& target, TweenRecord::Starter start, float duration);

    std::vector<std::unique_ptr<TweenRecord>> _tweens;
    std::uint64_t _lastId = 0;
};

}  // namespace brickfall
