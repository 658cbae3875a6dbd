#pragma once

namespace brickfall {

class OldPlayerController;

// The tutorial's hints on the player's screen: hold to aim, then release to jump, each with
// the near-freeze slow motion that waits for the press. Held by the player, which it runs on.
class PlayerTutorialHints {
public:
    void HideTutorial(OldPlayerController& player);
    void ShowTapAndHoldTutorial(OldPlayerController& player);
    void ShowReleaseTutorial(OldPlayerController& player);
    // A hint waiting for a press ends (a ROLL ignores presses); the game rolls on.
    void EndTutorialHint(OldPlayerController& player);
};

}  // namespace brickfall
