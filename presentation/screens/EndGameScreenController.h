#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace brickfall {

class EndGameState;
class GameManager;

// The end of a race: the win panel for a podium place, else the lose panel with the place
// on a badge and, when a rewarded video is ready, the offer to skip the level.
class EndGameScreenController final : public Behaviour {
public:
    void Show(int playerPosition);
    void Hide();
    void OfferSkipLevel();

    GameObject* winPanel() const { return winScreen.Get(); }
    GameObject* losePanel() const { return loseScreen.Get(); }
    GameObject* placeBadge() const;
    Text* placeText() const { return _playerPositionNumber.Get(); }
    Button* skipButton() const { return skipLevelButton.Get(); }
    Button* continueButton() const { return _continueButton.Get(); }

    static void Describe(TypeBuilder<EndGameScreenController>& type);

protected:
    void Start() override;

private:
    Ref<GameObject> winScreen;
    Ref<GameObject> loseScreen;
    Ref<Text> _playerPositionNumber;
    Ref<EndGameState> endGameState;
    Ref<GameManager> _gameManager;
    Ref<Button> skipLevelButton;
    Ref<Button> _continueButton;
};

}  // namespace brickfall
