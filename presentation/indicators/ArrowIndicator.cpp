/*
 * Keeps a screen icon at its object's projected position. Awake finds the canvas by name and
 * clones the icon under it; the coroutine begun in Start then calls ShowArrow at the end of each
 * frame to project, clamp and place it. Without a camera, canvas or template, ShowArrow returns
 * early and nothing is placed.
 */
#include "presentation/indicators/ArrowIndicator.h"

#include <algorithm>
#include <string>

#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace brickfall {

glm::vec2 ArrowIndicator::PinnedScreenPoint(glm::vec3 viewport, glm::vec2 screen,
                                            float edgeBuffer) {
    if (viewport.z < 0.0f) {
        // Behind the camera the projection is mirrored; push the larger coordinate to an edge.
        glm::vec3 mirrored(1.0f - viewport.x, 1.0f - viewport.y, 0.0f);
        // Example: (0.3, 0.6) behind the camera mirrors to (0.7, 0.4), and dividing by 0.7 gives
        // about (1, 0.57), the far edge in x. When neither mirrored coordinate is above 0, the
        // largest is 0 and the division is skipped.
        const float largest = std::max({mirrored.x, mirrored.y, 0.0f});
        if (largest != 0.0f) {
            mirrored /= largest;
        }
        viewport = mirrored;
    }
    const glm::vec2 pixels = glm::vec2(viewport) * screen;
    // std::clamp needs its low bound no higher than its high one. The max keeps that true on a
    // screen narrower than two buffers: 80 pixels with a buffer of 50 would give a high bound of
    // 30, and the icon sits at 50 instead.
    return {std::clamp(pixels.x, edgeBuffer, std::max(edgeBuffer, screen.x - edgeBuffer)),
            std::clamp(pixels.y, edgeBuffer, std::max(edgeBuffer, screen.y - edgeBuffer))};
}

// Inactive canvases count too: bots made after the first reset are created while the
// race display has the overlay off, and they still need their icons.
GameObject* ArrowIndicator::FindCanvas() const {
    for (Canvas* canvas : engine().FindObjectsOfType<Canvas>(true)) {
        if (canvas->gameObject().name() == kCanvasName) {
            return &canvas->gameObject();
        }
    }
    return nullptr;
}

void ArrowIndicator::Awake() {
    mainCamera = Ref<Camera>(Camera::main(engine()));
    GameObject* canvas = FindCanvas();
    if (!canvas) {
        return;
    }
    _baseHUD = Ref<GameObject>(*canvas);
    canvas->SetActive(false);
    const GameObject* prefab = _iconPrefab.Get();
    if (!prefab) {
        return;
    }
    GameObject& icon = Instantiator::Instantiate(*prefab, &canvas->transform());
    icon.transform().SetAsFirstSibling();
    icon.SetName(gameObject().name() + std::string(kIconSuffix));
    if (const int ui = engine().layers().NameToLayer("UI"); ui >= 0) {
        icon.SetLayer(ui);
    }
    _instancedObject = Ref<GameObject>(icon);
    if (RectTransform* rect = icon.GetComponent<RectTransform>()) {
        // With both anchors at the canvas's zero corner, anchoredPosition is an offset from that
        // corner, which is what ShowArrow writes.
        rect->anchorMin = glm::vec2(0.0f);
        rect->anchorMax = glm::vec2(0.0f);
        // Screen-space rectangles have no scale of their own: the scale sizes the icon.
        rect->sizeDelta *= glm::vec2(m_targetIconScale);
        m_icon = Ref<RectTransform>(rect);
    }
}

void ArrowIndicator::Start() {
    StartCoroutine(FollowAfterEachFrame(), "ShowArrow");
}

Coroutine ArrowIndicator::FollowAfterEachFrame() {
    while (true) {
        // Waiting for the end of the frame lets the object and the camera finish moving before the
        // position is projected.
        co_await WaitForEndOfFrame();
        ShowArrow();
    }
}

void ArrowIndicator::ShowArrow() {
    RectTransform* icon = m_icon.Get();
    const Camera* camera = mainCamera.Get();
    if (!icon || !camera) {
        return;
    }
    if (!icon->gameObject().activeSelf()) {
        icon->gameObject().SetActive(true);
    }
    const glm::vec3 viewport = camera->WorldToViewportPoint(transform().position() + offset);
    const glm::vec2 screen(Screen::Of(engine()).size());
    const glm::vec2 at = PinnedScreenPoint(viewport, screen, m_edgeBuffer);
    const Canvas* canvas = icon->GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Pixels become canvas units here: with a scale factor of 2, pixel 950 is written as 475.
    icon->anchoredPosition = at / scale;
    // Only z changes. PinnedScreenPoint took its own copy of the viewport point, so z is still the
    // projected distance, negative behind the camera.
    icon->transform().SetLocalPosition(
        {icon->transform().localPosition().x, icon->transform().localPosition().y, viewport.z});
}

void ArrowIndicator::HideArrow() {
    if (GameObject* icon = _instancedObject.Get()) {
        icon->SetActive(false);
    }
}

// The icon is a child of the canvas, not of this object, so it has to be destroyed separately.
void ArrowIndicator::OnDestroy() {
    if (GameObject* icon = _instancedObject.Get()) {
        engine().Destroy(*icon);
    }
}

}  // namespace brickfall
