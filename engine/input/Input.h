#pragma once

#include <bitset>

#include <glm/glm.hpp>

#include "engine/input/Key.h"

namespace brickfall {

class Engine;

// What the player did this frame: the primary pointer (mouse, first touch, or the
// controller's South button), keys and controller buttons. Every driver (the window, a
// test script, the autopilot) feeds the same Press/Release/Move calls, so the game cannot
// tell them apart. Positions are pixels with the origin at the bottom-left corner.
class Input {
public:
    static Input& Of(Engine& engine);

    bool GetPointerDown() const { return _pointerDown; }
    bool GetPointerUp() const { return _pointerUp; }
    bool GetPointer() const { return _pointerHolders.any(); }
    glm::vec2 pointerPosition() const { return _pointerPosition; }

    bool GetKeyDown(Key key) const { return _keysDown.test(Index(key)); }
    bool GetKeyUp(Key key) const { return _keysUp.test(Index(key)); }
    bool GetKey(Key key) const { return _keysHeld.test(Index(key)); }

    bool GetButtonDown(ControllerButton button) const { return _buttonsDown.test(Index(button)); }
    bool GetButtonUp(ControllerButton button) const { return _buttonsUp.test(Index(button)); }
    bool GetButton(ControllerButton button) const { return _buttonsHeld.test(Index(button)); }

    // The input seam.
    void PressPointer(glm::vec2 position);
    void ReleasePointer(glm::vec2 position);
    void MovePointer(glm::vec2 position) { _pointerPosition = position; }
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void PressButton(ControllerButton button);
    void ReleaseButton(ControllerButton button);

    // Forgets this frame's presses and releases; held state carries over.
    void BeginFrame();

private:
    enum Holder { kPointerHolder, kControllerHolder, kHolderCount };

    template <class E>
    static std::size_t Index(E value) {
        return static_cast<std::size_t>(value);
    }
    void Hold(Holder holder);
    void Let(Holder holder);

    static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);
    static constexpr std::size_t kButtonCount = static_cast<std::size_t>(ControllerButton::Count);

    glm::vec2 _pointerPosition{0.0f};
    bool _pointerDown = false;
    bool _pointerUp = false;
    std::bitset<kHolderCount> _pointerHolders;
    std::bitset<kKeyCount> _keysDown, _keysUp, _keysHeld;
    std::bitset<kButtonCount> _buttonsDown, _buttonsUp, _buttonsHeld;
};

}  // namespace brickfall
