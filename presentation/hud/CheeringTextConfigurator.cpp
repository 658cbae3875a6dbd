/*
 * Shows a label and hides it again by a timed call to Hide. Showing by type first draws a random
 * cheering from the settings and writes its text and colour, then goes through the plain Show.
 */
#include "presentation/hud/CheeringTextConfigurator.h"

#include "data/settings/FeedbackSettingsSystem.h"
#include "engine/core/Engine.h"

namespace brickfall {

bool CheeringTextConfigurator::Show(CheeringType cheeringType) {
    // Bound on the first request, since this class has no start-up method that would do it
    // earlier.
    if (!_settingsBound) {
        _feedbackSettings = SettingsOf<FeedbackSettingsSystem>(engine());
        _settingsBound = true;
    }
    const FeedbackSettingsBase::CheeringInfo* cheering =
        _feedbackSettings->GetRandomCheeringFromType(
            cheeringType, engine().randomSources().Stream(kRandomStream));
    if (!cheering) {
        return false;
    }
    if (Text* label = _text.Get()) {
        label->SetText(cheering->text);
        label->SetColor(
            {cheering->color.r, cheering->color.g, cheering->color.b, cheering->color.a});
    }
    Show();
    return true;
}

void CheeringTextConfigurator::Show() {
    gameObject().SetActive(true);
    // Drops the Hide of an earlier showing, so each one gets its full time: shown again after 3
    // seconds, the label hides at 8, not at 5.
    CancelInvoke("Hide");
    Invoke("Hide", kShowTime);
}

void CheeringTextConfigurator::Hide() {
    gameObject().SetActive(false);
}

// Invoke finds Hide by this name, so the string here must match the one in Show.
const MethodTable& CheeringTextConfigurator::Methods() const {
    static const MethodTable table = MethodTable::Of<CheeringTextConfigurator>(
        Behaviour::Methods(), {{"Hide", &CheeringTextConfigurator::Hide}});
    return table;
}

}  // namespace brickfall
