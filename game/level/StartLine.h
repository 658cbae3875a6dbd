#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

// The start chunk: hides the tap-to-start hint when the start offers a rewarded video.
class StartLine : public Behaviour {
public:
    Ref<GameObject> tapToStart;

    static void Describe(TypeBuilder<StartLine>& type) {
        type.Field("tapToStart", &StartLine::tapToStart);
    }

protected:
    void Start() override;
    // The A/B test's switch for the start booster's rewarded video.
    virtual bool IsShowStartRV() const;
};

}  // namespace brickfall
