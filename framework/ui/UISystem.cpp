/*
 * Runs the stack of open panels and the full-screen layers held by the UIRoot. Open and Close
 * change the stack, the panel's object and the blur at once, but queue the hooks and events, which
 * run later through AnnounceOpen and AnnounceClose. Panels are held by handles that are checked
 * again before use, since one may be destroyed in between. Fades and the screen capture run over
 * time and report through callbacks; they look the layers up from the root on each call, so a
 * missing root or image is handled there.
 */
#include "framework/ui/UISystem.h"

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicTweens.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/UiModule.h"

namespace brickfall {
namespace {

void Call(const UISystem::Callback& callback) {
    if (callback) {
        callback();
    }
}

glm::vec4 WithAlpha(glm::vec4 color, float alpha) {
    color.a = alpha;
    return color;
}

// From `fromAlpha` to `toAlpha` of the graphic's own colour, in real time.
Tween TweenAlpha(Graphic& graphic, float fromAlpha, float toAlpha, float duration) {
    // The tween is given only an end colour, so the starting alpha is set on the graphic right
    // away.
    graphic.SetColor(WithAlpha(graphic.color(), fromAlpha));
    return TweenColor(graphic, WithAlpha(graphic.color(), toAlpha), duration)
        .SetEase(Ease::Linear)
        .SetUnscaled();
}

}  // namespace

void UISystem::Register(UIPanel& panel) {
    // The key is the panel's actual class, so each class has one slot, and a derived panel is not
    // found under its base. Registering the same panel again is harmless, and a slot whose panel
    // has been destroyed can be taken over.
    Ref<UIPanel>& slot = _uiPanels[std::type_index(typeid(panel))];
    if (slot && slot.Get() != &panel) {
        Log::Error("UI: Panel of type " + TypeName::Short(typeid(panel)) +
                       " is already registered; '" + panel.name() + "' is left out",
                   &panel);
        return;
    }
    slot = panel;
}

void UISystem::Unregister(UIPanel& panel) {
    const auto found = _uiPanels.find(std::type_index(typeid(panel)));
    // A second panel of the same type that Register left out also ends up here, and must not
    // remove the entry of the first.
    if (found != _uiPanels.end() && found->second.Get() == &panel) {
        _uiPanels.erase(found);
    }
}

UIPanel* UISystem::Registered(const std::type_info& type) const {
    const auto found = _uiPanels.find(std::type_index(type));
    return found == _uiPanels.end() ? nullptr : found->second.Get();
}

void UISystem::Open(UIPanel& panel) {
    ++_panelsOpenedCount;
    _openPanels.push_back({Ref<UIPanel>(panel)});
    panel.gameObject().SetActive(true);
    // Comes after the push, because ShowBlur places the layer by the sort order of the top panel,
    // which is now this one.
    ShowBlur(panel.BlurBackground());
    _announcements.Add(*this, [this, opened = Ref<UIPanel>(panel)] { AnnounceOpen(opened); });
}

void UISystem::AnnounceOpen(const Ref<UIPanel>& panel) {
    // Each step may close or destroy the panel, so each asks the handle again.
    if (panel) {
        panel->OnOpen();
    }
    if (panel) {
        _onOpen.Invoke(*panel);
    }
    if (panel) {
        // Undoes the SetEnabled(false) with which AnnounceClose ends.
        panel->SetEnabled(true);
    }
}

void UISystem::Close() {
    ShowBlur(false);
    if (_openPanels.empty()) {
        Log::Error("UISystem: you have tried to Close a panel that is already closed", this);
        return;
    }
    // Off the stack before its object goes off, so what that switches off sees the new top.
    const Ref<UIPanel> top = _openPanels.back().panel;
    _openPanels.pop_back();
    // The handle is empty if the panel was destroyed while open. Its entry still comes off the
    // stack, and the close can still count as the last one.
    if (UIPanel* panel = top.Get()) {
        panel->gameObject().SetActive(false);
    }
    // Whether the stack is now empty is recorded here, not when the announcement runs. With two
    // panels open and two closes in a row, the first records false and the second true, so
    // onCloseAll fires once, although the stack is empty by the time both run.
    _announcements.Add(*this, [this, top, closedTheLast = _openPanels.empty()] {
        AnnounceClose(top, closedTheLast);
    });
}

void UISystem::AnnounceClose(const Ref<UIPanel>& panel, bool closedTheLast) {
    if (panel) {
        panel->OnClose();
    }
    if (panel) {
        _onClose.Invoke(*panel);
    }
    if (panel) {
        panel->SetEnabled(false);
    }
    // Only the close that emptied the stack reports it, and only if nothing was opened since.
    if (closedTheLast && _openPanels.empty()) {
        _onCloseAll.Invoke();
    }
}

int UISystem::GetSortOrder() const {
    const UIPanel* top = _openPanels.empty() ? nullptr : _openPanels.back().panel.Get();
    return top ? top->GetSortOrder() : 0;
}

void UISystem::ShowBlur(bool visible) {
    const UIRoot* root = _uiRoot.Get();
    RawImage* blur = root ? root->BlurImage() : nullptr;
    if (!blur) {
        // Hiding a layer that does not exist is no error, so only a panel that wants the blur
        // causes a message.
        if (visible) {
            Log::Error("UISystem: a panel asks for the blur, but the UI has no blur image", this);
        }
        return;
    }
    blur->gameObject().SetActive(visible);
    if (Canvas* canvas = blur->GetComponentInParent<Canvas>()) {
        // One below the top panel: a panel at 10 puts the blur at 9, behind it but in front of
        // panels at 8 or lower. With no panel open the order is 0 - 1 = -1.
        canvas->SetSortingOrder(GetSortOrder() - 1);
    }
}

Image* UISystem::FadeImage() const {
    const UIRoot* root = _uiRoot.Get();
    Image* fade = root ? root->FadeImage() : nullptr;
    if (!fade) {
        Log::Error("UISystem: no fade image found in the UI; the screen is not faded", this);
    }
    return fade;
}

RawImage* UISystem::ScreenCaptureImage() const {
    const UIRoot* root = _uiRoot.Get();
    return root ? root->ScreenCaptureImage() : nullptr;
}

void UISystem::FadeOut(float duration, Callback callback) {
    Image* fade = FadeImage();
    // Without an image there is nothing to wait for: whoever waits goes on at once.
    if (!fade) {
        Call(callback);
        return;
    }
    fade->gameObject().SetActive(true);
    fade->SetEnabled(true);
    // The image stays on at full alpha afterwards, so the screen remains covered until FadeIn
    // clears it.
    TweenAlpha(*fade, 0.0f, 1.0f, duration).OnComplete(std::move(callback));
}

void UISystem::FadeIn(float duration, Callback callback) {
    Image* fade = FadeImage();
    if (!fade) {
        Call(callback);
        return;
    }
    fade->SetEnabled(true);
    TweenAlpha(*fade, 1.0f, 0.0f, duration)
        .OnComplete([callback = std::move(callback), image = Ref<Image>(fade)] {
            // The callback runs before the image is switched off. The image is held by a handle
            // because the callback, or anything during the fade, may destroy it.
            Call(callback);
            if (image) {
                image->gameObject().SetActive(false);
            }
        });
}

CoroutineHandle UISystem::ShowScreenCapture() {
    return StartCoroutine(CaptureScreen());
}

Coroutine UISystem::CaptureScreen() {
    FreeScreenCapture();
    const Ref<RawImage> image = ScreenCaptureImage();
    if (!image) {
        Log::Error("UISystem: no screenshot image found in the UI; nothing is captured", this);
        co_return;
    }
    // A previous capture's image, left on without its picture, would be captured as white.
    image->gameObject().SetActive(false);
    // Brings back full alpha, since the fade in HideScreenCapture leaves the image at 0 and a new
    // capture would be invisible.
    image->SetColor(glm::vec4(1.0f));
    co_await WaitForEndOfFrame();
    _screenCapture = ScreenCapture::CaptureScreenshotAsTexture(engine());
    if (!_screenCapture) {
        // Shown empty, the image would cover the screen in plain white.
        Log::Warning("UISystem: nothing is drawn, so the screen is not captured", this);
        co_return;
    }
    // Asked again because the image may have been destroyed while the coroutine waited for the end
    // of the frame.
    if (image) {
        image->gameObject().SetActive(true);
        image->SetTexture(_screenCapture);
    }
}

void UISystem::HideScreenCapture(float fadeDuration, Callback callback) {
    RawImage* image = ScreenCaptureImage();
    // Exactly zero means at once: the picture is freed, the layer goes off and the callback runs
    // within this call, with no tween.
    if (fadeDuration == 0.0f) {
        FreeScreenCapture();
        if (image) {
            image->gameObject().SetActive(false);
        }
        Call(callback);
        return;
    }
    if (!image || !image->texture()) {
        return;
    }
    TweenAlpha(*image, 1.0f, 0.0f, fadeDuration)
        .OnComplete([callback = std::move(callback), self = Ref<UISystem>(this),
                     shown = Ref<RawImage>(image)] {
            Call(callback);
            if (self) {
                self->FreeScreenCapture();
            }
            if (shown) {
                shown->gameObject().SetActive(false);
            }
        });
}

void UISystem::FreeScreenCapture() {
    // The image lets go of the texture before the system resets its own reference, so the layer is
    // not left pointing at a picture that has been given up. Calling this with nothing captured
    // does no harm.
    if (RawImage* image = ScreenCaptureImage(); image && image->texture()) {
        image->SetTexture(nullptr);
    }
    _screenCapture.reset();
}

bool UISystem::IsPointerOverUIElement() const {
    return UiModule::IsPointerOverUI(engine());
}

}  // namespace brickfall
