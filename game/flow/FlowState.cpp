/*
 * Fetches the player data system and the settings in Awake and keeps them for the accessors, so a
 * state that overrides Awake must call this one before using them. It also switches optional
 * screens and cameras on and off.
 */
#include "game/flow/FlowState.h"

#include "data/player/PlayerDataSystem.h"
#include "data/settings/OtherSettingsSystem.h"
#include "engine/core/GameObject.h"
#include "framework/ServiceLocator.h"

namespace brickfall {

void FlowState::SetActive(GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void FlowState::SetActive(Behaviour* component, bool active) {
    // Acts on the component's whole game object, not on the component alone.
    SetActive(component ? &component->gameObject() : nullptr, active);
}

void FlowState::Awake() {
    _playerData = Ref<PlayerDataSystem>(ServiceLocator::GetSystem<PlayerDataSystem>(engine()));
    _otherSettings = SettingsOf<OtherSettingsSystem>(engine());
}

PlayerDataBase* FlowState::playerData() const {
    PlayerDataSystem* system = _playerData.Get();
    return system ? &system->PlayerDataBase() : nullptr;
}

const OtherSettingsBase& FlowState::otherSettings() const {
    return *_otherSettings;
}

}  // namespace brickfall
