#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/UiEvent.h"
#include "framework/System.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIPanelData.h"
#include "framework/ui/UIRoot.h"
#include "framework/utils/NextFrameCalls.h"

namespace brickfall {

class Texture;

// The panel manager. Panels are registered by their concrete type (one panel per type),
// opened by type onto a stack and closed from the top. Opening and closing take effect at
// once (the panel's object is switched on or off); the panel's hooks and the listeners hear
// of it one frame later. The manager also drives the root's full-screen layers: a fade to
// a colour and back, a frozen capture of the screen that fades away, and the blur just
// behind the top panel. Fades and captures run in real time, so they also play while the
// game's time is slowed or stopped.
class UISystem : public System {
public:
    using Callback = std::function<void()>;

    UiEvent<UIPanel&>& OnOpen() { return _onOpen; }
    UiEvent<UIPanel&>& OnClose() { return _onClose; }
    // Raised when a close leaves no panel open.
    UiEvent<>& OnCloseAll() { return _onCloseAll; }

    UIRoot* Root() const { return _uiRoot.Get(); }
    void SetRoot(UIRoot& root) { _uiRoot = root; }

    // A second panel of a registered type is refused with an error; the first one stays.
    void Register(UIPanel& panel);
    void Unregister(UIPanel& panel);

    // Opens the registered panel of type T and returns it; none (and an error) when no
    // panel of that type is registered.
    template <class T>
    T* Open();
    void Open(UIPanel& panel);
    // Closes the top panel; an error when none is open.
    void Close();

    // The open panel whose concrete type is exactly T, nearest the top; none when not open.
    template <class T>
    T* Get() const;
    template <class T>
    bool IsPanelOpened() const {
        return Get<T>() != nullptr;
    }
    // The open panels, the top one last.
    const std::vector<UIPanelData>& GetPanel() const { return _openPanels; }
    // The top panel's sort order; 0 when none is open.
    int GetSortOrder() const;
    // True once any panel has been opened, even if all are closed again.
    bool IsAnyPanelOpened() const { return _panelsOpenedCount > 0; }

    // Shows or hides the blur layer just behind the top panel.
    void ShowBlur(bool visible);
    // Covers the screen: the fade image's colour goes from transparent to opaque.
    void FadeOut(float duration, Callback callback = {});
    // Uncovers it again, then switches the fade image off.
    void FadeIn(float duration, Callback callback = {});
    // Freezes the picture on screen: at the end of this frame the screen is captured and
    // shown full-screen over everything drawn below the capture image's canvas. Returns the
    // capture's sequence, which ends once the picture is taken (or found missing).
    CoroutineHandle ShowScreenCapture();
    // Fades the capture away and frees it. With a duration of exactly 0 it goes at once
    // and the callback always runs; otherwise nothing happens (and the callback never runs)
    // when no capture is shown.
    void HideScreenCapture(float fadeDuration, Callback callback = {});
    void FreeScreenCapture();
    // Whether a capture is held; false when nothing was drawn to capture (headless).
    bool HasScreenCapture() const { return _screenCapture != nullptr; }

    bool IsPointerOverUIElement() const;

    // Panels register through their root, so a scene load asks nothing of the manager.
    void OnSceneLoaded() override {}

private:
    UIPanel* Registered(const std::type_info& type) const;
    void AnnounceOpen(const Ref<UIPanel>& panel);
    void AnnounceClose(const Ref<UIPanel>& panel, bool closedTheLast);
    Coroutine CaptureScreen();
    Image* FadeImage() const;
    RawImage* ScreenCaptureImage() const;

    UiEvent<UIPanel&> _onOpen;
    UiEvent<UIPanel&> _onClose;
    UiEvent<> _onCloseAll;
    std::unordered_map<std::type_index, Ref<UIPanel>> _uiPanels;
    std::vector<UIPanelData> _openPanels;
    int _panelsOpenedCount = 0;
    Ref<UIRoot> _uiRoot;
    std::shared_ptr<Texture> _screenCapture;
    // Open and close notices, a frame late but in the order of the calls.
    NextFrameCalls _announcements;
};

template <class T>
T* UISystem::Open() {
    UIPanel* panel = Registered(typeid(T));
    if (!panel) {
        Log::Error("UI: Panel of type " + TypeName::Short<T>() + " not found", this);
        return nullptr;
    }
    Open(*panel);
    // Registered under its concrete type, so it is a T.
    return static_cast<T*>(panel);
}

template <class T>
T* UISystem::Get() const {
    for (auto entry = _openPanels.rbegin(); entry != _openPanels.rend(); ++entry) {
        UIPanel* panel = entry->panel.Get();
        if (panel && typeid(*panel) == typeid(T)) {
            return static_cast<T*>(panel);
        }
    }
    return nullptr;
}

}  // namespace brickfall
