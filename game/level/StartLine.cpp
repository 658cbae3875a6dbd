#include "game/level/StartLine.h"

#include "engine/render/MeshRenderer.h"

namespace brickfall {

void StartLine::Start() {
    if (!IsShowStartRV()) {
        return;
    }
    if (GameObject* hint = tapToStart.Get()) {
        if (auto* mesh = hint->GetComponent<MeshRenderer>()) {
            mesh->SetEnabled(false);
        }
    }
}

}  // namespace brickfall
