/*
 * Writes a race position into two texts, the number and its ordinal suffix, and leaves both alone
 * when the position has not changed.
 */
#include "presentation/hud/PlayerPositionDisplayer.h"

#include <string>

#include "presentation/hud/Ordinal.h"

namespace brickfall {

void PlayerPositionDisplayer::UpdatePosition(int position) {
    if (position == _position) {
        return;
    }
    _position = position;
    if (Text* number = _number.Get()) {
        number->SetText(std::to_string(position));
    }
    if (Text* letter = _letter.Get()) {
        letter->SetText(Ordinal::Suffix(position));
    }
}

}  // namespace brickfall
