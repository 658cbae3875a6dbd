#pragma once

#include <memory>
#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class Mesh;

// The player's level in the world as one digit object per figure, made from a digit
// template and laid along a spacing vector, rewritten each time it is enabled (a pooled
// track piece comes back for another level).
class MeshNumberFormatter final : public Behaviour {
public:
    // The digits' objects, first figure first.
    const std::vector<Ref<GameObject>>& digits() const { return _digits; }
    // Lays out `number`; nothing for 0 or less.
    void Show(int number);

    static void Describe(TypeBuilder<MeshNumberFormatter>& type) {
        type.Field("_numberPrefab", &MeshNumberFormatter::_numberPrefab)
            .Field("_numberPosition", &MeshNumberFormatter::_numberPosition)
            .Field("_spaceBetweenNumbers", &MeshNumberFormatter::_spaceBetweenNumbers);
    }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Clear();

    TemplateRef _numberPrefab;
    Ref<GameObject> _numberPosition;
    glm::vec3 _spaceBetweenNumbers{0.8f, 0.0f, 0.0f};
    // The digits 0 to 9 by index; the shared seven-segment meshes.
    std::vector<std::shared_ptr<const Mesh>> _levelNumberMeshes;
    std::vector<Ref<GameObject>> _digits;
};

}  // namespace brickfall
