#!/usr/bin/env python3
"""Writes the obstacle building templates (moving, spinning, animated obstacle, activated
mover) into assets/templates/buildings and joins their pieces with tools/building_joints.

Each is a 2.5 m high, 1 m deep stack of box bricks (unit boxes scaled to their brick) with its
root at the stack's centre foot, so a spinning one turns in place; the spinning one's jump
trigger is a separate object next to it under a wrapper that does not turn. Jump triggers and
bot angle ranges are set so that a jump at any angle of the range, from anywhere in the first
half metre of the trigger, clears the stack through its motion (tests/world checks both).

Run from the project's folder after building the default preset:
    scripts/obstacle_templates.py [BUILD_DIR]
"""

import json
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDER = "templates/buildings"
TONES = ["materials/bricks_city", "materials/bricks_city_dark"]
BRICK = (0.75, 0.5, 1.0)
NARROW_BRICK = (0.5, 0.5, 1.0)


def piece(name, position, size, material, tag="Obstacle"):
    return {"name": name, "tag": tag, "layer": "Pieces", "position": position,
            "scale": list(size),
            "components": [
                {"type": "Rigidbody", "mass": 1.0, "isKinematic": True,
                 "continuousCollision": True},
                {"type": "BoxCollider"},
                {"type": "BuildingPiece"},
                {"type": "MeshFilter", "mesh": "Box"},
                {"type": "MeshRenderer", "material": material}]}


def stack(columns, rows, size):
    """Columns across x centred on the root, rows up from the ground, one brick deep."""
    width, height, _ = size
    for column in range(columns):
        for row in range(rows):
            x = round((column - (columns - 1) / 2) * width, 4)
            yield piece(f"Brick_{column}_{row}", [x, round(height * (row + 0.5), 4), 0], size,
                        TONES[(column + row) % len(TONES)])


def jump_trigger(z):
    return {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, z], "size": [1.6, 2, 0.5]}


def building(name, angles, components, children, trigger, obstacle=None):
    controller = {"type": "BuildingController", "_botJumpAngleMin": angles[0],
                  "_botJumpAngleMax": angles[1]}
    if obstacle:
        controller["_customObstacleWithAnimationController"] = obstacle
    return {"name": name, "layer": "Triggers",
            "components": [controller, {"type": "BuildingJoints"}] + ([trigger] if trigger else [])
            + components,
            "children": children}


def straight_curve():
    return [[0, 0, 0, 0], [1, 1, 0, 0]]


def moving(name, seconds):
    """Slides 0.6 m sideways and back, `seconds` each way."""
    return building(
        name, (20, 30),
        [{"type": "MovingObstacleTransformUpdater", "_destinationTransform": "Destination",
          "_timeToDestination": seconds, "_timeToReturn": seconds,
          "_curveToDestination": straight_curve(), "_curveToReturn": straight_curve()}],
        [{"name": "Destination", "position": [0.6, 0, 0]}] + list(stack(2, 5, BRICK)),
        jump_trigger(-3.1))


# The building turns with its root, so its jump trigger stands beside it under a still
# wrapper, as narrow as the others' so racers in the next lanes stay out of it.
def spinning(name, speed):
    """Turns about up at `speed` degrees a second."""
    turning = building(
        "Building", (22, 30),
        [{"type": "SpinningObstacleTransfomUpdater", "_direction": [0, 1, 0], "_speed": speed,
          "_movementType": "WORLD"}],
        list(stack(2, 5, NARROW_BRICK)), None)
    return {"name": name, "children": [
        turning,
        {"name": "JumpTrigger", "layer": "Triggers", "components": [
            jump_trigger(-3.25), {"type": "ObstacleSeparateJumpTrigger"}]}]}


# The roof block spins once the player enters the obstacle's trigger, 6 to 12 m ahead.
ROOF = {"name": "Roof", "position": [0, 2.0, 0], "children": [
    {"name": "Obstacle", "layer": "Triggers", "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, -1.0, -9], "size": [1.6, 2, 6]},
        {"type": "CustomObstacleWithAnimationController", "_myTrigger": "."},
        {"type": "Animator", "enabled": False, "controller": "animators/roof_spinner"}],
     "children": [{"name": "Spinner", "tag": "Obstacle", "position": [0, 0.25, 0],
                   "scale": [0.5, 0.5, 0.5], "components": [
                       {"type": "Rigidbody", "mass": 1.0, "isKinematic": True},
                       {"type": "BoxCollider", "enabled": False},
                       {"type": "MeshFilter", "mesh": "Box"},
                       {"type": "MeshRenderer", "material": "materials/teal_paint"}]}]}]}
ANIMATED = building("AnimatedObstacle", (20, 30), [], list(stack(2, 4, BRICK)) + [ROOF],
                    jump_trigger(-3.1), "Roof/Obstacle")

# Comes towards the racers once one of them enters the activation trigger, 12 m in front.
ACTIVATION = {"name": "Activation", "position": [0, 0, -12], "children": [
    {"name": "ActivationTrigger", "tag": "ActivationTrigger", "layer": "Triggers", "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [1.6, 2, 1]},
        {"type": "MovableObstacleTransformUpdater", "enabled": False, "_myBuilding": "../..",
         "_myTrigger": None, "rotationVector": [0, 1, 0], "rotationSpeed": 0,
         "movementVector": [0, 0, -1], "movementSpeed": 0.6}]}]}
ACTIVATED = building("ActivatedMover", (22, 30), [], list(stack(2, 5, BRICK)) + [ACTIVATION],
                     jump_trigger(-3.4))

TEMPLATES = {"moving": moving("Moving", 1.6), "moving_fast": moving("MovingFast", 1.0),
             "spinning": spinning("Spinning", 45), "spinning_fast": spinning("SpinningFast", 90),
             "animated_obstacle": ANIMATED, "activated_mover": ACTIVATED}


def main():
    build = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "default"
    for name, template in TEMPLATES.items():
        path = ROOT / "assets" / FOLDER / f"{name}.json"
        path.write_text(json.dumps(template, indent=2) + "\n")
        subprocess.run([str(build / "tools" / "building_joints"), str(ROOT / "assets"),
                        f"{FOLDER}/{name}"], check=True)


if __name__ == "__main__":
    main()
