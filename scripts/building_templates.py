#!/usr/bin/env python3
"""Writes the regular building templates into assets/templates/buildings and joins their
pieces with tools/building_joints, the way an editor button would.

Each building is a list of solid blocks cut into box bricks. The root stands at the building's
front foot (z = 0, the track running along +z); its pieces lie ahead of it, and its jump
trigger lies in front of it, where the racers take off.

Run from the project's folder after building the default preset:
    scripts/building_templates.py [BUILD_DIR]
"""

import json
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDER = "templates/buildings"


def block(lo, hi, brick, materials):
    """A solid box from corner lo to corner hi, cut into bricks of about `brick` size, laid in
    alternating materials (one or two asset names under materials/)."""
    return {"lo": lo, "hi": hi, "brick": brick, "materials": materials}


def bricks(blocks):
    for solid in blocks:
        counts = [max(1, round((h - l) / b)) for l, h, b in zip(solid["lo"], solid["hi"], solid["brick"])]
        size = [(h - l) / n for l, h, n in zip(solid["lo"], solid["hi"], counts)]
        for ix in range(counts[0]):
            for iy in range(counts[1]):
                for iz in range(counts[2]):
                    centre = [l + (i + 0.5) * s for l, i, s in zip(solid["lo"], (ix, iy, iz), size)]
                    tones = solid["materials"]
                    yield centre, size, tones[(ix + iy + iz) % len(tones)]


def rounded(values):
    return [round(v, 4) for v in values]


def piece(index, centre, size, material):
    """A unit box scaled to the brick's size, so its collider and its mesh match."""
    volume = size[0] * size[1] * size[2]
    return {
        "name": f"Piece_{index}",
        "tag": "Obstacle",
        "layer": "Pieces",
        "position": rounded(centre),
        "scale": rounded(size),
        "components": [
            # Half-metre cubes weigh 1; heavier bricks hold their joints better.
            {"type": "Rigidbody", "mass": round(max(0.5, volume * 8.0), 3), "isKinematic": True,
             "continuousCollision": True},
            {"type": "BoxCollider"},
            {"type": "BuildingPiece"},
            {"type": "MeshFilter", "mesh": "Box"},
            {"type": "MeshRenderer", "material": f"materials/{material}"},
        ],
    }


def building(name, blocks, angles, trigger_z, extra=None, position=(0, 0, 0)):
    """A building root: controller, joint builder, and the jump trigger from trigger_z[0] to
    trigger_z[1] in front of it, as wide as the building and tall enough to catch a racer."""
    pieces = [piece(i, c, s, m) for i, (c, s, m) in enumerate(bricks(blocks))]
    width = max(b["hi"][0] for b in blocks) - min(b["lo"][0] for b in blocks)
    controller = {"type": "BuildingController", "_botJumpAngleMin": angles[0],
                  "_botJumpAngleMax": angles[1]}
    controller.update(extra or {})
    depth = trigger_z[1] - trigger_z[0]
    return {
        "name": name,
        "layer": "Triggers",
        "position": list(position),
        "components": [
            controller,
            {"type": "BuildingJoints"},
            {"type": "BoxCollider", "isTrigger": True,
             "center": rounded([0, 1.0, (trigger_z[0] + trigger_z[1]) / 2]),
             "size": rounded([width, 2.0, depth])},
        ],
        "children": pieces,
    }


HALF = [0.5, 0.5, 0.5]
CITY = ["bricks_city", "bricks_city_dark"]
DESERT = ["bricks_desert", "sandstone"]
FOREST = ["bricks_forest", "moss_dark"]
ABSTRACT = ["bricks_abstract", "stripe_abstract"]
CASTLE = ["bricks_castle", "castle_wall"]
MOUNTAIN = ["bricks_mountain", "rock"]
BEACH = ["bricks_beach", "umbrella_white"]

BUILDINGS = {
    # Jump high: a narrow tower, cleared by a steep leap from well before it.
    "tower": building("Tower", [
        block([-0.75, 0, 0], [0.75, 2.0, 1.0], HALF, CITY),
        block([-0.75, 2.0, 0], [0.75, 2.5, 1.0], HALF, ["trim_white"]),
    ], (21, 31), (-3.0, -2.5)),
    # Jump high: a low block carrying a raised middle storey.
    "stepped_block": building("SteppedBlock", [
        block([-0.75, 0, 0], [0.75, 1.0, 3.0], [0.75, 0.5, 0.75], DESERT),
        block([-0.75, 1.0, 1.0], [0.75, 2.0, 2.0], HALF, ["terracotta", "sandstone"]),
    ], (26, 40), (-2.5, -2.0)),
    # Jump far: a long low row of heavy slabs.
    "long_block": building("LongBlock", [
        block([-0.75, 0, 0], [0.75, 1.0, 4.0], [0.75, 0.5, 1.0], ["concrete", "concrete_dark"]),
    ], (29, 46), (-2.0, -1.5)),
    # Jump through: a tall wall with a doorway-sized opening above a low sill.
    "window_wall": building("WindowWall", [
        block([-0.9, 0, 0], [0.9, 0.5, 0.5], [0.6, 0.5, 0.5], ["trim_white"]),
        block([-0.9, 0.5, 0], [-0.5, 2.5, 0.5], [0.4, 0.5, 0.5], CITY),
        block([0.5, 0.5, 0], [0.9, 2.5, 0.5], [0.4, 0.5, 0.5], CITY),
        block([-0.9, 2.5, 0], [0.9, 4.5, 0.5], [0.6, 0.5, 0.5], CITY),
    ], (48, 62), (-2.0, -1.5)),
    # Jump through: a deep gateway with a raised threshold under a heavy top.
    "archway": building("Archway", [
        block([-0.9, 0, 0], [0.9, 0.75, 1.0], [0.6, 0.375, 0.5], ["stone_grey"]),
        block([-0.9, 0.75, 0], [-0.5, 2.75, 1.0], [0.4, 0.5, 0.5], DESERT),
        block([0.5, 0.75, 0], [0.9, 2.75, 1.0], [0.4, 0.5, 0.5], DESERT),
        block([-0.9, 2.75, 0], [0.9, 4.5, 1.0], [0.6, 0.583, 0.5], ["terracotta", "sandstone"]),
    ], (47, 55), (-2.5, -2.0)),
    # Jump far: three houses rising along the track, cleared in one long leap.
    "terrace": building("Terrace", [
        block([-0.75, 0, 0], [0.75, 0.5, 1.5], [0.75, 0.5, 0.75], FOREST),
        block([-0.75, 0, 1.5], [0.75, 1.0, 3.0], [0.75, 0.5, 0.75], ["plaster_cream", "sandstone"]),
        block([-0.75, 0, 3.0], [0.75, 1.5, 4.5], [0.75, 0.5, 0.75], CITY),
    ], (31, 46), (-1.5, -1.0)),
    # Interior: a roofed hall with a low barrier inside, leapt over under the roof.
    "hall": building("Hall", [
        block([-0.9, 0, 0], [-0.6, 2.5, 5.0], [0.3, 0.5, 1.0], ["plaster_cream", "sandstone"]),
        block([0.6, 0, 0], [0.9, 2.5, 5.0], [0.3, 0.5, 1.0], ["plaster_cream", "sandstone"]),
        block([-0.9, 2.5, 0], [0.9, 3.0, 5.0], [0.6, 0.5, 1.0], ["terracotta"]),
        block([-0.6, 0, 2.25], [0.6, 0.5, 2.75], [0.6, 0.5, 0.5], ["teal_paint"]),
    ], (52, 65), (-1.5, -1.0)),
    # Rolling: a low arcade, rolled through or skimmed with the flattest leap.
    "arcade": building("Arcade", [
        block([-0.9, 0, 0], [-0.6, 1.5, 4.0], [0.3, 0.5, 1.0], ["stone_grey", "concrete"]),
        block([0.6, 0, 0], [0.9, 1.5, 4.0], [0.3, 0.5, 1.0], ["stone_grey", "concrete"]),
        block([-0.9, 1.5, 0], [0.9, 2.0, 4.0], [0.6, 0.5, 1.0], ["slate_roof"]),
    ], (66, 73), (-1.5, -1.0)),
    # Custom: a kiosk that shrinks away whole once touched.
    "kiosk": building("Kiosk", [
        block([-0.75, 0, 0], [0.75, 1.2, 1.5], [0.75, 0.6, 0.75], ["teal_paint", "trim_white"]),
        block([-0.75, 1.2, 0], [0.75, 1.5, 1.5], [1.5, 0.3, 1.5], ["terracotta"]),
    ], (20, 41), (-2.5, -2.0), {"_customBuilding": True}),

    # The newer buildings each keep inside the outline of an older one of the same kind and
    # take off from the same trigger, so the older one's bot range clears them too.
    # Jump high, tower outline: a lodge under a stepped gable.
    "pine_lodge": building("PineLodge", [
        block([-0.75, 0, 0], [0.75, 1.5, 1.0], HALF, FOREST),
        block([-0.75, 1.5, 0], [0.75, 2.0, 1.0], [0.75, 0.5, 0.5], ["tree_trunk"]),
        block([-0.25, 2.0, 0], [0.25, 2.5, 1.0], HALF, ["tree_trunk"]),
    ], (21, 31), (-3.0, -2.5)),
    # Jump high, tower outline: cubes narrowing upwards.
    "cube_stack": building("CubeStack", [
        block([-0.75, 0, 0], [0.75, 1.0, 1.0], HALF, ABSTRACT),
        block([-0.5, 1.0, 0], [0.5, 2.0, 1.0], HALF, ["abstract_yellow", "abstract_cyan"]),
        block([-0.25, 2.0, 0.25], [0.25, 2.5, 0.75], HALF, ["stripe_abstract"]),
    ], (21, 31), (-3.0, -2.5)),
    # Jump high, tower outline: a keep with merlons at its corners.
    "keep": building("Keep", [
        block([-0.75, 0, 0], [0.75, 2.0, 1.0], HALF, CASTLE),
        block([-0.75, 2.0, 0], [-0.25, 2.5, 0.5], HALF, ["cobble_edge"]),
        block([0.25, 2.0, 0], [0.75, 2.5, 0.5], HALF, ["cobble_edge"]),
        block([-0.75, 2.0, 0.5], [-0.25, 2.5, 1.0], HALF, ["cobble_edge"]),
        block([0.25, 2.0, 0.5], [0.75, 2.5, 1.0], HALF, ["cobble_edge"]),
    ], (21, 31), (-3.0, -2.5)),
    # Jump high, tower outline: a lookout cabin on four legs.
    "lifeguard_tower": building("LifeguardTower", [
        block([-0.75, 0, 0], [-0.5, 1.5, 0.25], [0.25, 0.5, 0.25], ["plank_edge"]),
        block([0.5, 0, 0], [0.75, 1.5, 0.25], [0.25, 0.5, 0.25], ["plank_edge"]),
        block([-0.75, 0, 0.75], [-0.5, 1.5, 1.0], [0.25, 0.5, 0.25], ["plank_edge"]),
        block([0.5, 0, 0.75], [0.75, 1.5, 1.0], [0.25, 0.5, 0.25], ["plank_edge"]),
        block([-0.75, 1.5, 0], [0.75, 2.5, 1.0], HALF, BEACH),
    ], (21, 31), (-3.0, -2.5)),
    # Jump high, stepped-block outline: a house on a trunk above a low deck.
    "treehouse": building("Treehouse", [
        block([-0.75, 0, 0], [0.75, 0.5, 3.0], [0.75, 0.5, 0.75], ["tree_trunk"]),
        block([-0.25, 0.5, 1.0], [0.25, 1.0, 2.0], HALF, ["tree_trunk"]),
        block([-0.75, 1.0, 1.0], [0.75, 2.0, 2.0], HALF, FOREST),
    ], (26, 40), (-2.5, -2.0)),
    # Jump far, long-block outline: a low wall with merlons along its top.
    "battlement": building("Battlement", [
        block([-0.75, 0, 0], [0.75, 0.75, 4.0], [0.75, 0.375, 1.0], CASTLE),
        block([-0.75, 0.75, 0], [0.75, 1.0, 1.0], [0.75, 0.25, 1.0], ["cobble_edge"]),
        block([-0.75, 0.75, 1.5], [0.75, 1.0, 2.5], [0.75, 0.25, 1.0], ["cobble_edge"]),
        block([-0.75, 0.75, 3.0], [0.75, 1.0, 4.0], [0.75, 0.25, 1.0], ["cobble_edge"]),
    ], (29, 46), (-2.0, -1.5)),
    # Jump far, long-block outline: a heap of stones, highest in the middle.
    "cairn": building("Cairn", [
        block([-0.75, 0, 0], [0.75, 0.5, 4.0], [0.75, 0.5, 1.0], MOUNTAIN),
        block([-0.5, 0.5, 1.0], [0.5, 1.0, 3.0], HALF, ["rock", "rock_dark"]),
    ], (29, 46), (-2.0, -1.5)),
    # Jump far, terrace outline: three tiers, narrower as they rise.
    "ziggurat": building("Ziggurat", [
        block([-0.75, 0, 0], [0.75, 0.5, 4.5], [0.75, 0.5, 0.75], ABSTRACT),
        block([-0.5, 0.5, 1.5], [0.5, 1.0, 4.5], [0.5, 0.5, 0.75], ["abstract_cyan"]),
        block([-0.25, 1.0, 3.0], [0.25, 1.5, 4.5], [0.5, 0.5, 0.75], ["abstract_yellow"]),
    ], (31, 46), (-1.5, -1.0)),
    # Jump through, archway outline: a gatehouse with merlons over its gate.
    "gatehouse": building("Gatehouse", [
        block([-0.9, 0, 0], [0.9, 0.75, 1.0], [0.6, 0.375, 0.5], ["cobble_edge"]),
        block([-0.9, 0.75, 0], [-0.5, 2.75, 1.0], [0.4, 0.5, 0.5], CASTLE),
        block([0.5, 0.75, 0], [0.9, 2.75, 1.0], [0.4, 0.5, 0.5], CASTLE),
        block([-0.9, 2.75, 0], [0.9, 4.0, 1.0], [0.6, 0.625, 0.5], CASTLE),
        block([-0.9, 4.0, 0], [-0.3, 4.5, 1.0], [0.6, 0.5, 0.5], ["cobble_edge"]),
        block([0.3, 4.0, 0], [0.9, 4.5, 1.0], [0.6, 0.5, 0.5], ["cobble_edge"]),
    ], (47, 55), (-2.5, -2.0)),
    # Interior, hall outline: a chalet leapt through under its roof.
    "chalet": building("Chalet", [
        block([-0.9, 0, 0], [-0.6, 2.5, 5.0], [0.3, 0.5, 1.25], ["tree_trunk", "plaster_cream"]),
        block([0.6, 0, 0], [0.9, 2.5, 5.0], [0.3, 0.5, 1.25], ["tree_trunk", "plaster_cream"]),
        block([-0.9, 2.5, 0], [0.9, 3.0, 5.0], [0.6, 0.5, 1.25], ["snow"]),
    ], (52, 65), (-1.5, -1.0)),
    # Kiosk outline: a stepped pyramid.
    "prism": building("Prism", [
        block([-0.75, 0, 0], [0.75, 0.5, 1.5], [0.75, 0.5, 0.75], ABSTRACT),
        block([-0.5, 0.5, 0.25], [0.5, 1.0, 1.25], HALF, ["abstract_cyan"]),
        block([-0.25, 1.0, 0.5], [0.25, 1.5, 1.0], HALF, ["abstract_yellow"]),
    ], (20, 41), (-2.5, -2.0)),
    # Kiosk outline: a pile of logs, two layers under a short top.
    "log_pile": building("LogPile", [
        block([-0.75, 0, 0], [0.75, 1.0, 1.5], [0.75, 0.5, 0.75], ["tree_trunk", "path_edge_forest"]),
        block([-0.5, 1.0, 0.25], [0.5, 1.5, 1.25], HALF, ["tree_trunk"]),
    ], (20, 41), (-2.5, -2.0)),
    # Kiosk outline: a guard post with two merlons.
    "guard_post": building("GuardPost", [
        block([-0.75, 0, 0], [0.75, 1.0, 1.5], [0.75, 0.5, 0.75], CASTLE),
        block([-0.75, 1.0, 0], [-0.25, 1.5, 1.5], [0.5, 0.5, 0.75], ["cobble_edge"]),
        block([0.25, 1.0, 0], [0.75, 1.5, 1.5], [0.5, 0.5, 0.75], ["cobble_edge"]),
    ], (20, 41), (-2.5, -2.0)),
    # Custom, kiosk outline: a beach hut that shrinks away whole once touched.
    "beach_hut": building("BeachHut", [
        block([-0.6, 0, 0], [0.6, 1.2, 1.5], [0.6, 0.6, 0.75], BEACH),
        block([-0.75, 1.2, 0], [0.75, 1.5, 1.5], [1.5, 0.3, 1.5], ["umbrella_red"]),
    ], (20, 41), (-2.5, -2.0), {"_customBuilding": True}),
}


def partner_pair():
    """Two low blocks that fall together: each names the other as its partner."""
    front = building("Front", [block([-0.75, 0, 0], [0.75, 1.0, 1.0], HALF, FOREST)],
                     (15, 45), (-2.0, -1.5), {"_buildingPartner": "../Back"})
    back = building("Back", [block([-0.75, 0, 0], [0.75, 1.0, 1.0], HALF, DESERT)],
                    (15, 45), (-2.0, -1.5), {"_buildingPartner": "../Front"},
                    position=(0, 0, 11.0))
    return {"name": "PartnerPair", "components": [{"type": "BuildingJoints"}],
            "children": [front, back]}


def main():
    build = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "default"
    folder = ROOT / "assets" / FOLDER
    folder.mkdir(parents=True, exist_ok=True)
    templates = dict(BUILDINGS, partner_pair=partner_pair())
    for name, content in templates.items():
        (folder / f"{name}.json").write_text(json.dumps(content, indent=2) + "\n")
        subprocess.run([str(build / "tools" / "building_joints"), str(ROOT / "assets"),
                        f"{FOLDER}/{name}"], check=True)


if __name__ == "__main__":
    main()
