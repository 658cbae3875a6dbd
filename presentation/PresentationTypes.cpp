/*
 * Gives the type registry a string name for each presentation component, from the camera and UI
 * pieces to the HUD, indicators, screens and ads. The strings are spelled exactly like the
 * classes. A new component needs both its include and a line in this function to be registered
 * with the rest.
 */
#include "presentation/PresentationTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "presentation/CameraController.h"
#include "presentation/CameraResize.h"
#include "presentation/ads/AdsManager.h"
#include "presentation/hud/CheeringTextConfigurator.h"
#include "presentation/hud/GameplayHUDController.h"
#include "presentation/hud/MeshNumberFormatter.h"
#include "presentation/hud/PlayerPositionDisplayer.h"
#include "presentation/hud/StarMeterAnimation.h"
#include "presentation/hud/TextNumberFormatter.h"
#include "presentation/indicators/ArrowIndicator.h"
#include "presentation/indicators/Billboard.h"
#include "presentation/screens/EndGameScreenController.h"
#include "presentation/screens/ErrorPopup.h"
#include "presentation/screens/HintHandMotion.h"
#include "presentation/screens/MainMenuScreenController.h"
#include "presentation/screens/OptionSwitch.h"
#include "presentation/screens/ScreenFade.h"
#include "presentation/screens/ScreenKeys.h"
#include "presentation/screens/SettingsScreenController.h"
#include "presentation/screens/TutorialSwipeAnimationListener.h"
#include "presentation/ui/CanvasFit.h"
#include "presentation/ui/UiShape.h"
#include "presentation/ui/UiTrail.h"

namespace brickfall {

void PresentationTypes::Register(TypeRegistry& registry) {
    // The two camera components do separate jobs: this one moves the transform of its own object,
    // while CameraResize needs a Camera on the object it sits on and logs an error without one.
    registry.AddComponent<CameraController>("CameraController");
    registry.AddComponent<CameraResize>("CameraResize");
    registry.AddComponent<UiShape>("UiShape");
    registry.AddComponent<UiTrail>("UiTrail");
    registry.AddComponent<CanvasFit>("CanvasFit");
    // Class and string are separate arguments, so the compiler cannot notice a mismatched pair: it
    // would build and register one class under another's name.
    registry.AddComponent<GameplayHUDController>("GameplayHUDController");
    registry.AddComponent<CheeringTextConfigurator>("CheeringTextConfigurator");
    registry.AddComponent<PlayerPositionDisplayer>("PlayerPositionDisplayer");
    registry.AddComponent<StarMeterAnimation>("StarMeterAnimation");
    registry.AddComponent<TextNumberFormatter>("TextNumberFormatter");
    registry.AddComponent<MeshNumberFormatter>("MeshNumberFormatter");
    registry.AddComponent<ArrowIndicator>("ArrowIndicator");
    registry.AddComponent<Billboard>("Billboard");
    registry.AddComponent<MainMenuScreenController>("MainMenuScreenController");
    registry.AddComponent<EndGameScreenController>("EndGameScreenController");
    registry.AddComponent<ErrorPopup>("ErrorPopup");
    registry.AddComponent<SettingsScreenController>("SettingsScreenController");
    registry.AddComponent<OptionSwitch>("OptionSwitch");
    registry.AddComponent<ScreenKeys>("ScreenKeys");
    registry.AddComponent<ScreenFade>("ScreenFade");
    registry.AddComponent<TutorialSwipeAnimationListener>("TutorialSwipeAnimationListener");
    registry.AddComponent<HintHandMotion>("HintHandMotion");
    // AdsManager also describes its levelsWithoutAds field by name, as CameraResize does with
    // _aspectRatioBase, so those field strings need the same care as the component names.
    registry.AddComponent<AdsManager>("AdsManager");
}

}  // namespace brickfall
