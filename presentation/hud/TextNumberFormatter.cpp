/*
 * On each enable, writes the level from the player data, or 0 without that system, into a world
 * text on its own object.
 */
#include "presentation/hud/TextNumberFormatter.h"

#include <string>

#include "data/player/PlayerDataSystem.h"
#include "engine/render/TextMesh.h"
#include "framework/ServiceLocator.h"

namespace brickfall {

void TextNumberFormatter::OnEnable() {
    TextMesh* label = GetComponent<TextMesh>();
    if (!label) {
        // A text that is already there keeps its own size and colour.
        label = gameObject().AddComponent<TextMesh>();
        label->SetCharacterSize(_characterSize);
        label->SetColor(_color);
    }
    const auto* progress = ServiceLocator::GetSystem<PlayerDataSystem>(engine());
    label->SetText("LEVEL " + std::to_string(progress ? progress->PlayerDataBase().Level : 0));
}

}  // namespace brickfall
