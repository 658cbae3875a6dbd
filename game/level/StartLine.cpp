/*
 * At Start, switches off only the hint's mesh renderer, leaving the hint object active; an unset
 * hint or one without a renderer is skipped.
 */
#include "game/level/StartLine.h"

#include "data/abtest/ABTestManager.h"
#include "engine/render/MeshRenderer.h"

namespace brickfall {

bool StartLine::IsShowStartRV() const {
    return ABTestManager::IsShowStartRV(engine());
}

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
