#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "data/settings/BoundSettings.h"
#include "data/settings/OtherSettingsBase.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class CharacterController;
class CharacterRenderer;

// The racer's on-fire level, on the character's root beside its CharacterController: raised
// one step by good play, dropped to 0 by a knock-down or a hole. Each level picks a roll
// speed and an animation speed from onFireData and shows one fire effect (none at level 0).
class OnFireMeter : public Behaviour {
public:
    static constexpr const char* kDecreaseOnFire = "DecreaseOnFire";
    // A knock-down loses the level this long (scaled) after the contact.
    static constexpr float kKnockdownDecreaseDelay = 0.2f;

    // Nothing after END, while the ROLL powerup runs, or at the last onFireData entry.
    void IncreaseOnFire();
    // Nothing while the ROLL powerup runs; otherwise back to level 0 at once.
    void DecreaseOnFire();
    // Schedules DecreaseOnFire by name, as a knock-down contact does.
    void DecreaseOnFireAfterKnockdown() { Invoke(kDecreaseOnFire, kKnockdownDecreaseDelay); }
    // Shows or hides entry `index` of the fire effects; nothing for an index outside them.
    void ToggleOnFireFX(int index, bool active);
    // Level 0 and every fire effect off, as at a level start.
    void ResetOnFire();
    void HideAllOnFireFX();
    // The current level's fire stays upright in the world, offset from the root.
    void UpdateOnFireFX(const glm::vec3& rootPosition);

    int onFireIndex() const { return _onFireIndex; }
    // The roll speed of the current level (the code default without settings).
    float rollSpeed() const;

    const MethodTable& Methods() const override;
    static void Describe(TypeBuilder<OnFireMeter>& type) {
        type.Field("_onFireFX", &OnFireMeter::_onFireFX)
            .Field("_onFireFXOffset", &OnFireMeter::_onFireFXOffset);
    }

protected:
    void Awake() override;

private:
    int levelCount() const;
    // The ROLL powerup freezes the level while it runs.
    bool rollPowerupActive() const;
    // The fire effect of that entry, or none.
    GameObject* OnFireFX(int index) const;
    void SetLevel(int level);

    std::vector<Ref<GameObject>> _onFireFX;
    glm::vec3 _onFireFXOffset{0.0f};
    Ref<CharacterController> _character;
    Ref<CharacterRenderer> _renderer;
    BoundSettings<OtherSettingsBase> _otherSettings;
    int _onFireIndex = 0;
};

}  // namespace brickfall
