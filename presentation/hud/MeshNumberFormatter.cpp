/*
 * Turns a whole number into a row of digit objects cloned from a template. Awake fills the mesh
 * table that Show indexes, so it must run before the first positive number is shown. OnEnable
 * shows the level from the player data, or 0, which leaves the row empty, when that system is
 * missing.
 */
#include "presentation/hud/MeshNumberFormatter.h"

#include <cmath>

#include "data/player/PlayerDataSystem.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshFilter.h"
#include "framework/ServiceLocator.h"
#include "presentation/hud/SegmentDigitMeshes.h"

namespace brickfall {

void MeshNumberFormatter::Awake() {
    for (int digit = 0; digit < 10; ++digit) {
        _levelNumberMeshes.push_back(SegmentDigitMeshes::Digit(digit));
    }
}

void MeshNumberFormatter::OnEnable() {
    const auto* progress = ServiceLocator::GetSystem<PlayerDataSystem>(engine());
    Show(progress ? progress->PlayerDataBase().Level : 0);
}

void MeshNumberFormatter::Clear() {
    for (const Ref<GameObject>& digit : _digits) {
        if (GameObject* live = digit.Get()) {
            engine().Destroy(*live);
        }
    }
    _digits.clear();
}

void MeshNumberFormatter::Show(int number) {
    Clear();
    const GameObject* prefab = _numberPrefab.Get();
    GameObject* parent = _numberPosition.Get();
    // Counts the figures: 305 has a log10 of about 2.48, plus 1 and floored gives 3. Zero and
    // negatives never reach log10.
    const int figures = number > 0 ? static_cast<int>(std::floor(std::log10(number) + 1)) : 0;
    if (!prefab || !parent || figures <= 0) {
        return;
    }
    _digits.resize(static_cast<std::size_t>(figures));
    // Figures come off the low end, so the row fills from its last index: 305 puts 5 at 2, 0 at 1
    // and 3 at 0.
    for (int n = figures - 1; n >= 0; --n) {
        GameObject& digit = Instantiator::Instantiate(*prefab, &parent->transform());
        digit.transform().SetPosition(digit.transform().position() +
                                      _spaceBetweenNumbers * static_cast<float>(n));
        if (MeshFilter* filter = digit.GetComponent<MeshFilter>()) {
            filter->SetMesh(_levelNumberMeshes[static_cast<std::size_t>(number % 10)]);
        }
        _digits[static_cast<std::size_t>(n)] = Ref<GameObject>(digit);
        number /= 10;
    }
}

}  // namespace brickfall
