/*
 * Keeps the racer's fire level and applies it to the roll speed, the animation speed and the
 * visible effect. Raising and dropping both go through SetLevel, which keeps effect and animation
 * in step, while ResetOnFire clears the level directly.
 */
#include "characters/OnFireMeter.h"

#include "characters/CharacterController.h"
#include "characters/CharacterRenderer.h"
#include "data/settings/OtherSettingsSystem.h"
#include "engine/core/Engine.h"
#include "framework/ServiceLocator.h"

namespace brickfall {

void OnFireMeter::Awake() {
    _character = Ref<CharacterController>(GetComponent<CharacterController>());
    _renderer = Ref<CharacterRenderer>(GetComponentInChildren<CharacterRenderer>(true));
    _otherSettings = SettingsOf<OtherSettingsSystem>(engine());
}

int OnFireMeter::levelCount() const {
    return static_cast<int>(_otherSettings->onFireData.size());
}

float OnFireMeter::rollSpeed() const {
    // With no onFireData entries even level 0 fails this test, and the default speed is used.
    if (_onFireIndex < levelCount()) {
        return _otherSettings->onFireData[static_cast<std::size_t>(_onFireIndex)].rollSpeed;
    }
    return OtherSettingsBase::OnFireData{}.rollSpeed;
}

bool OnFireMeter::rollPowerupActive() const {
    const CharacterController* character = _character.Get();
    return character && character->IsOnRollingPowerupMode();
}

void OnFireMeter::IncreaseOnFire() {
    const CharacterController* character = _character.Get();
    const bool ended = character && character->IsInEnd();
    // Levels are indices into onFireData: with 4 entries the highest is 3, since 3 + 1 >= 4 stops
    // the raise.
    if (ended || rollPowerupActive() || _onFireIndex + 1 >= levelCount()) {
        return;
    }
    SetLevel(_onFireIndex + 1);
}

void OnFireMeter::DecreaseOnFire() {
    if (!rollPowerupActive()) {
        SetLevel(0);
    }
}

void OnFireMeter::SetLevel(int level) {
    // Effects are numbered one below their level: level 2 shows effect 1, and level 0 asks for -1,
    // which OnFireFX turns into none. Hiding comes first, so setting the same level again leaves
    // its effect visible.
    ToggleOnFireFX(_onFireIndex - 1, false);
    _onFireIndex = level;
    ToggleOnFireFX(_onFireIndex - 1, true);
    if (CharacterRenderer* renderer = _renderer.Get()) {
        renderer->ChangeAnimationSpeed(_onFireIndex, false);
    }
}

void OnFireMeter::ResetOnFire() {
    HideAllOnFireFX();
    _onFireIndex = 0;
}

GameObject* OnFireMeter::OnFireFX(int index) const {
    if (index < 0 || index >= static_cast<int>(_onFireFX.size())) {
        return nullptr;
    }
    return _onFireFX[static_cast<std::size_t>(index)].Get();
}

void OnFireMeter::ToggleOnFireFX(int index, bool active) {
    if (GameObject* effect = OnFireFX(index)) {
        effect->SetActive(active);
    }
}

void OnFireMeter::HideAllOnFireFX() {
    for (int index = 0; index < static_cast<int>(_onFireFX.size()); ++index) {
        ToggleOnFireFX(index, false);
    }
}

void OnFireMeter::UpdateOnFireFX(const glm::vec3& rootPosition) {
    if (GameObject* effect = OnFireFX(_onFireIndex - 1)) {
        effect->transform().SetPosition(rootPosition + _onFireFXOffset);
        effect->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

const MethodTable& OnFireMeter::Methods() const {
    // Pairs the name with the method, so that the delayed Invoke, which passes only the string,
    // can reach DecreaseOnFire.
    static const MethodTable table = MethodTable::Of<OnFireMeter>(
        Behaviour::Methods(), {{kDecreaseOnFire, &OnFireMeter::DecreaseOnFire}});
    return table;
}

}  // namespace brickfall
