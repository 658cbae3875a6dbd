#pragma once

#include <functional>
#include <utility>

namespace brickfall {

class Engine;

// What every button press does besides its own listeners: the click the game plays. The
// toolkit knows no sounds, so the game hands it the click; kept in one place so no screen
// has to remember it.
class ButtonFeedback {
public:
    using Click = std::function<void()>;

    static ButtonFeedback& Of(Engine& engine);

    void SetClick(Click click) { _click = std::move(click); }
    void Clicked() const {
        if (_click) {
            _click();
        }
    }

private:
    Click _click;
};

}  // namespace brickfall
