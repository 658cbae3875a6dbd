#pragma once

#include "data/settings/BoundSettings.h"
#include "data/settings/CheeringType.h"
#include "data/settings/FeedbackSettingsBase.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace brickfall {

// One cheering label: shown for a few seconds, either with the text and colour it was laid
// out with or with a random cheering of a type from the feedback settings.
class CheeringTextConfigurator final : public Behaviour {
public:
    static constexpr float kShowTime = 5.0f;
    // The side stream its random picks come from, apart from the race's own draws.
    static constexpr std::uint32_t kRandomStream = 14;

    // False (and nothing shown) when the settings have no cheering of that type.
    bool Show(CheeringType cheeringType);
    void Show();
    void Hide();
    bool isShowing() const { return gameObject().activeSelf(); }

    const MethodTable& Methods() const override;
    static void Describe(TypeBuilder<CheeringTextConfigurator>& type) {
        type.Field("_text", &CheeringTextConfigurator::_text);
    }

private:
    Ref<Text> _text;
    BoundSettings<FeedbackSettingsBase> _feedbackSettings;
    bool _settingsBound = false;
};

}  // namespace brickfall
