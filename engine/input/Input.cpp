/*
 * Turns press and release calls into held state plus one-frame edges. A repeated press, or a
 * release of something not held, makes no edge. BeginFrame clears the edges but not the held
 * state, so it must run before the new frame's calls come in.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

namespace brickfall {

Input& Input::Of(Engine& engine) {
    return engine.services().Get<Input>();
}

// The pointer stays down while any holder has it, so only the first press and the last release
// make an edge: pointer down, South down, pointer up, South up gives one down and one up.
void Input::Hold(Holder holder) {
    if (_pointerHolders.none()) {
        _pointerDown = true;
    }
    _pointerHolders.set(holder);
}

void Input::Let(Holder holder) {
    if (!_pointerHolders.test(holder)) {
        return;
    }
    _pointerHolders.reset(holder);
    if (_pointerHolders.none()) {
        _pointerUp = true;
    }
}

void Input::PressPointer(glm::vec2 position) {
    _pointerPosition = position;
    Hold(kPointerHolder);
}

void Input::ReleasePointer(glm::vec2 position) {
    _pointerPosition = position;
    Let(kPointerHolder);
}

void Input::PressKey(Key key) {
    if (!_keysHeld.test(Index(key))) {
        _keysDown.set(Index(key));
    }
    _keysHeld.set(Index(key));
}

void Input::ReleaseKey(Key key) {
    if (_keysHeld.test(Index(key))) {
        _keysUp.set(Index(key));
    }
    _keysHeld.reset(Index(key));
}

void Input::PressButton(ControllerButton button) {
    if (!_buttonsHeld.test(Index(button))) {
        _buttonsDown.set(Index(button));
    }
    _buttonsHeld.set(Index(button));
    if (button == ControllerButton::South) {
        Hold(kControllerHolder);
    }
}

void Input::ReleaseButton(ControllerButton button) {
    if (_buttonsHeld.test(Index(button))) {
        _buttonsUp.set(Index(button));
    }
    _buttonsHeld.reset(Index(button));
    if (button == ControllerButton::South) {
        Let(kControllerHolder);
    }
}

void Input::BeginFrame() {
    _pointerDown = false;
    _pointerUp = false;
    _keysDown.reset();
    _keysUp.reset();
    _buttonsDown.reset();
    _buttonsUp.reset();
}

}  // namespace brickfall
