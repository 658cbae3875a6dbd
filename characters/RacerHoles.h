#pragma once

#include <glm/glm.hpp>

namespace brickfall {

class CharacterController;
class Collider;

// A racer falling into a hole: put back past it at once, or, while a revive may be offered,
// left dead until the revive (which also gets a knocked-down racer back up). A racer that
// ends up far below the track outside any hole (a gap the designer data left without its
// trigger, a frozen or rolling racer carried past a hole's trigger) is put back the same
// way, on its line just past the gap. Held by the racer, which it runs on.
class RacerHoles {
public:
    // How far below the road it last touched a racer with nothing under it is lost; a hole's
    // trigger lies well above that.
    static constexpr float kLostDepth = 8.0f;
    // How far along its line the road is looked for beyond where the racer was lost.
    static constexpr float kRoadSearchLength = 40.0f;

    void OnFallingInHole(CharacterController& racer, Collider& hole);
    // Every powerup ends; the racer lands past the hole, one on-fire level down unless it is
    // on a ROLL.
    void ReviveFromHole(CharacterController& racer, Collider& hole);
    void Revive(CharacterController& racer);

    // Where the racer last came down on the road; a new level forgets it.
    void OnRoad(const glm::vec3& position);
    void ForgetRoad() { _onRoad = false; }
    // Each physics step: a lost racer is put back on the road past the gap, like after a hole.
    // The player's pending revive and a racer at the end are left alone.
    void CatchBelowTrack(CharacterController& racer);

private:
    void PutBack(CharacterController& racer, const glm::vec3& position);
    bool IsLost(const CharacterController& racer) const;
    // The road on the racer's line past the gap it fell into: the first ground from where it
    // is lost on, a step further; where it was last on the road when none is found.
    glm::vec3 RoadPastGap(const CharacterController& racer) const;

    glm::vec3 _road{0.0f};
    bool _onRoad = false;
};

}  // namespace brickfall
