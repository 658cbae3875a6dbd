#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class Engine;
class Text;

// A full-screen stand-in for something the publisher's service shows over the game (a
// video, an interstitial, its privacy screen): a title, a countdown in real seconds, so it
// runs on while the game's time stands still, and a close control. It closes itself when
// the countdown ends; without a countdown only the close control closes it. Drawn only in a
// window, it counts down just the same headless.
class AdPlaceholder : public Behaviour {
public:
    // `reachedEnd` is false when the player closed it before its countdown ended; a screen
    // without a countdown reaches its end when closed.
    using OnClosed = std::function<void(bool reachedEnd)>;

    struct Look {
        std::string title;
        // What the countdown says before the seconds left ("Reward in "); empty for none.
        std::string countdownText;
        std::string body;
    };

    // `seconds` 0 waits for the close control.
    static AdPlaceholder& Show(Engine& engine, const Look& look, float seconds, OnClosed onClosed);

    // The close control.
    void Close() { Finish(!_countsDown); }
    float remaining() const { return _remaining; }

protected:
    void Update() override;

private:
    void Build(const Look& look);
    void ShowRemaining();
    void Finish(bool reachedEnd);

    std::string _countdownText;
    float _remaining = 0.0f;
    bool _countsDown = false;
    OnClosed _onClosed;
    Ref<Text> _countdown;
};

}  // namespace brickfall
