#pragma once

#include "data/player/PlayerDataSystem.h"
#include "data/settings/BoundSettings.h"
#include "data/settings/OtherSettingsBase.h"
#include "engine/core/Ref.h"
#include "framework/fsm/FsmState.h"

namespace brickfall {

class GameObject;
class PlayerDataBase;

// What every state of the game's flow fetches at creation: the player's progress and the
// tuning settings.
class FlowState : public FsmState {
protected:
    // Screens and cameras are optional scene references: an empty one is skipped.
    static void SetActive(GameObject* object, bool active);
    static void SetActive(Behaviour* component, bool active);

    void Awake() override;
    // None when the registry has no player-data system.
    PlayerDataBase* playerData() const;
    PlayerDataSystem* playerDataSystem() const { return _playerData.Get(); }
    const OtherSettingsBase& otherSettings() const;

private:
    Ref<PlayerDataSystem> _playerData;
    BoundSettings<OtherSettingsBase> _otherSettings;
};

}  // namespace brickfall
