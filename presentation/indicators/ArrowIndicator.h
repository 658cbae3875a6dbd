#pragma once

#include <string_view>

#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace brickfall {

// A screen icon that follows its object's projected position and stays pinned inside the
// screen's edges when the object leaves the view (mirrored when it is behind the camera).
// Every icon lives on the overlay canvas "Canvas_ArrowIndicator", which the race display
// switches on in races and off in menus and hints.
class ArrowIndicator final : public Behaviour {
public:
    static constexpr std::string_view kCanvasName = "Canvas_ArrowIndicator";
    static constexpr std::string_view kIconSuffix = ": OTI icon";

    // Where the icon goes for a viewport point (0..1 across, z the distance in front), in
    // screen pixels inside the edge buffer.
    static glm::vec2 PinnedScreenPoint(glm::vec3 viewport, glm::vec2 screen, float edgeBuffer);

    void ShowArrow();
    void HideArrow();
    GameObject* instancedObject() const { return _instancedObject.Get(); }

    static void Describe(TypeBuilder<ArrowIndicator>& type) {
        type.Field("offset", &ArrowIndicator::offset)
            .Field("_iconPrefab", &ArrowIndicator::_iconPrefab)
            .Field("m_edgeBuffer", &ArrowIndicator::m_edgeBuffer)
            .Field("m_targetIconScale", &ArrowIndicator::m_targetIconScale);
    }

    glm::vec3 offset{0.0f};
    float m_edgeBuffer = 0.0f;
    glm::vec3 m_targetIconScale{1.0f};

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Coroutine FollowAfterEachFrame();
    GameObject* FindCanvas() const;

    Ref<Camera> mainCamera;
    Ref<RectTransform> m_icon;
    Ref<GameObject> _baseHUD;
    TemplateRef _iconPrefab;
    Ref<GameObject> _instancedObject;
};

}  // namespace brickfall
