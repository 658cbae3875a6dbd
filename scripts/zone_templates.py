#!/usr/bin/env python3
"""Writes the looks of the zones that have no hand-made track (forest, abstract, castle,
mountain, beach): their materials, roadside props, environment tiles of every shape, start
and finish pieces and level pieces; the teaching pieces of every zone (city and desert
included); the chunks of the newer buildings; and the zones' entries in settings/zoning.

Every tile of a shape has the length and exit the hand-made city and desert tiles have
(flat 20 m, flat_short 10 m, down 20 m dropping 3 m, up 15 m rising 1.5 m, hole 20 m with its
gap from 12 to 16 m), so any piece lands its chunk groups on the same ground in every zone.
A piece is written as a list of tile shapes, each flat tile optionally carrying one chunk
group 10 m in, so groups always stand on flat ground at least 20 m apart.

Run from the project's folder, then rebuild the resources index:
    scripts/zone_templates.py && build/default/tools/resources_index assets
"""

import json
import math
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"

TILE_LENGTH = {"FLAT": 20, "FLAT_SHORT": 10, "DOWN": 20, "UP": 15, "HOLE": 20}
TILE_RISE = {"FLAT": 0, "FLAT_SHORT": 0, "DOWN": -3, "UP": 1.5, "HOLE": 0}
TILE_FILE = {"FLAT": "flat", "FLAT_SHORT": "flat_short", "DOWN": "down", "UP": "up",
             "HOLE": "hole"}
GROUP_OFFSET = 10
# The hand-made chunks carry stars on the approach; a piece keeps those of its first such
# chunk on the player's line, so every piece offers the player a star.
STARRED = {"activated_mover", "animated_obstacle", "custom", "interior", "jump_far",
           "jump_far_2", "jump_high", "jump_high_2", "jump_through", "jump_through_2", "moving",
           "partner_pair", "rolling", "spinning"}


def r(values):
    return [round(v, 6) for v in values]


def box(name, position, scale, material, ground=False, shadows=True):
    renderer = {"type": "MeshRenderer", "material": f"materials/{material}"}
    if not shadows:
        renderer["castShadows"] = False
    node = {"name": name, "position": r(position), "scale": r(scale),
            "components": [{"type": "MeshFilter", "mesh": "Box"}, renderer]}
    if ground:
        node["tag"] = "Ground"
        node["layer"] = "Ground"
        node["components"].insert(0, {"type": "BoxCollider"})
    return node


def shape(name, mesh, position, scale, material, rotation=None):
    node = {"name": name, "position": r(position), "scale": r(scale),
            "components": [{"type": "MeshFilter", "mesh": mesh},
                           {"type": "MeshRenderer", "material": f"materials/{material}"}]}
    if rotation:
        node["rotation"] = r(rotation)
    return node


def prop(template, name, position, rotation=None, scale=None):
    node = {"instance": f"templates/props/{template}", "name": name, "position": r(position)}
    if rotation:
        node["rotation"] = r(rotation)
    if scale:
        node["scale"] = r(scale)
    return node


# ---------------------------------------------------------------------------------------------
# Materials and props

MATERIALS = {
    "road_forest": "#7A5A3C", "verge_forest": "#4F8A3E", "path_edge_forest": "#A98B62",
    "pine_needles": "#2F6B3A", "mushroom_cap": "#D9473A", "bricks_forest_dark": "#4C6B3A",
    "road_abstract": "#EDE7F6", "verge_abstract": "#B9A6E8", "stripe_abstract": "#FF6FB5",
    "abstract_cyan": "#4FD6E0", "abstract_yellow": "#FFD84F", "bricks_abstract": "#7D6BD6",
    "road_castle": "#6F6A64", "verge_castle": "#6F9E4F", "cobble_edge": "#5E5A55",
    "castle_wall": "#B8B0A0", "banner_castle": "#3A57B5", "bricks_castle": "#D2B98C",
    "road_mountain": "#6E6A66", "snow": "#F2F5FA", "gravel_edge": "#9A948C",
    "bricks_mountain": "#7E8FA3",
    "road_beach": "#C9A27A", "verge_beach": "#F0DDA8", "sea": "#3FA7D6", "plank_edge": "#A27C55",
    "palm_leaves": "#3E9E4E", "umbrella_red": "#E2574C", "umbrella_white": "#FAF6EE",
    "bricks_beach": "#3FB8AF",
    # Each zone's star (paint, glow), in a colour its ground, bricks and sky have none of, and
    # never the bots' red.
    "star_forest_paint": "#FF4FB0", "star_forest_glow": "#FFD6EE",
    "star_abstract_paint": "#8CF23A", "star_abstract_glow": "#E6FFC9",
    "star_castle_paint": "#9B4DFF", "star_castle_glow": "#E3D1FF",
    "star_mountain_paint": "#14C98A", "star_mountain_glow": "#C8FFE9",
    "star_beach_paint": "#2E6BFF", "star_beach_glow": "#CFDCFF",
}

PROPS = {
    "pine": {"name": "Pine", "children": [
        shape("Trunk", "Cylinder", [0, 0.8, 0], [0.25, 0.8, 0.25], "tree_trunk"),
        shape("Lower", "Sphere", [0, 2.0, 0], [2.0, 1.6, 2.0], "pine_needles"),
        shape("Middle", "Sphere", [0, 3.1, 0], [1.5, 1.4, 1.5], "pine_needles"),
        shape("Top", "Sphere", [0, 4.0, 0], [0.9, 1.2, 0.9], "pine_needles")]},
    "mushroom": {"name": "Mushroom", "children": [
        shape("Stem", "Cylinder", [0, 0.45, 0], [0.35, 0.45, 0.35], "trim_white"),
        shape("Cap", "Sphere", [0, 1.0, 0], [1.2, 0.6, 1.2], "mushroom_cap")]},
    "pillar": {"name": "Pillar", "children": [
        shape("Column", "Cylinder", [0, 2.0, 0], [0.6, 2.0, 0.6], "abstract_cyan"),
        shape("Cube", "Box", [0, 4.6, 0], [1.0, 1.0, 1.0], "abstract_yellow", [45, 0, 45])]},
    "orb": {"name": "Orb", "children": [
        shape("Ball", "Sphere", [0, 3.0, 0], [1.6, 1.6, 1.6], "stripe_abstract"),
        shape("Ring", "Cylinder", [0, 3.0, 0], [2.4, 0.05, 2.4], "abstract_cyan", [20, 0, 10])]},
    "turret": {"name": "Turret", "children": [
        shape("Tower", "Cylinder", [0, 3.0, 0], [2.2, 3.0, 2.2], "castle_wall"),
        shape("Crown", "Cylinder", [0, 6.3, 0], [2.6, 0.3, 2.6], "cobble_edge"),
        shape("Roof", "Sphere", [0, 7.2, 0], [2.4, 2.0, 2.4], "slate_roof"),
        shape("Flag", "Box", [0.35, 8.8, 0], [0.7, 0.45, 0.04], "banner_castle")]},
    "banner_pole": {"name": "BannerPole", "children": [
        shape("Pole", "Cylinder", [0, 1.8, 0], [0.12, 1.8, 0.12], "lamp_post_paint"),
        shape("Banner", "Box", [0, 2.7, 0], [0.05, 1.2, 0.6], "banner_castle")]},
    "peak": {"name": "Peak", "children": [
        shape("Mass", "Sphere", [0, 3.0, 0], [9, 12, 9], "rock_dark"),
        shape("Cap", "Sphere", [0, 7.6, 0], [3.6, 3.0, 3.6], "snow")]},
    "snow_pine": {"name": "SnowPine", "children": [
        shape("Trunk", "Cylinder", [0, 0.8, 0], [0.25, 0.8, 0.25], "tree_trunk"),
        shape("Lower", "Sphere", [0, 2.0, 0], [1.9, 1.5, 1.9], "pine_needles"),
        shape("Top", "Sphere", [0, 3.2, 0], [1.2, 1.3, 1.2], "snow")]},
    "palm": {"name": "Palm", "children": [
        shape("Trunk", "Cylinder", [0, 2.0, 0], [0.3, 2.0, 0.3], "tree_trunk", [0, 0, 6]),
        shape("Leaf_0", "Box", [0.9, 4.0, 0], [2.0, 0.1, 0.6], "palm_leaves", [0, 0, -20]),
        shape("Leaf_1", "Box", [-0.9, 4.0, 0], [2.0, 0.1, 0.6], "palm_leaves", [0, 0, 20]),
        shape("Leaf_2", "Box", [0, 4.0, 0.9], [0.6, 0.1, 2.0], "palm_leaves", [20, 0, 0]),
        shape("Leaf_3", "Box", [0, 4.0, -0.9], [0.6, 0.1, 2.0], "palm_leaves", [-20, 0, 0])]},
    "umbrella": {"name": "Umbrella", "children": [
        shape("Pole", "Cylinder", [0, 1.1, 0], [0.06, 1.1, 0.06], "trim_white"),
        shape("Canopy", "Sphere", [0, 2.2, 0], [2.2, 0.5, 2.2], "umbrella_red"),
        shape("Towel", "Box", [0.6, 0.02, 0.8], [0.8, 0.02, 1.6], "umbrella_white")]},
}


# ---------------------------------------------------------------------------------------------
# Zone looks

class Look:
    """What a zone's ground is made of and what stands beside it."""

    def __init__(self, zone, road, edge, verge, props, arch, bricks, sky, offset,
                 far=None, far_x=16):
        self.zone = zone            # the ZoningType name
        self.folder = zone.lower()  # tiles/<folder>, pieces/<folder>
        self.road = road
        self.edge = edge
        self.verge = verge
        self.props = props          # (near prop, far prop) templates by the road
        self.arch = arch            # the start arch's post material
        self.bricks = bricks
        self.sky = sky
        self.offset = offset
        self.far = far              # an optional band beyond the verge (the sea)
        self.far_x = far_x          # how far out the far props stand

    def title(self):
        return self.folder.capitalize()


LOOKS = [
    Look("FOREST", "road_forest", "path_edge_forest", "verge_forest", ("mushroom", "pine"),
         "tree_trunk", "bricks_forest", "#A8D8A0", -0.1, far_x=8.5),
    Look("ABSTRACT", "road_abstract", "stripe_abstract", "verge_abstract", ("pillar", "orb"),
         "abstract_cyan", "bricks_abstract", "#F6C6E4", -0.1),
    Look("CASTLE", "road_castle", "cobble_edge", "verge_castle", ("banner_pole", "turret"),
         "castle_wall", "bricks_castle", "#9DB4D8", -0.1),
    Look("MOUNTAIN", "road_mountain", "gravel_edge", "snow", ("snow_pine", "peak"),
         "rock_dark", "bricks_mountain", "#C9DDF0", -0.15),
    Look("BEACH", "road_beach", "plank_edge", "verge_beach", ("umbrella", "palm"),
         "plank_edge", "bricks_beach", "#8ED8F0", -0.15, far="sea"),
]


def ground_strip(look, z_centre, length, prefix=""):
    """The road (the only collider), its edge marks and the verges, centred on z_centre."""
    parts = [box(f"{prefix}Road", [0, -0.5, z_centre], [10, 1, length], look.road, ground=True),
             box(f"{prefix}Edge_L", [-4.6, 0.01, z_centre], [0.25, 0.02, length], look.edge),
             box(f"{prefix}Edge_R", [4.6, 0.01, z_centre], [0.25, 0.02, length], look.edge),
             box(f"{prefix}Verge_L", [-15, -0.55, z_centre], [20, 1, length], look.verge),
             box(f"{prefix}Verge_R", [15, -0.55, z_centre], [20, 1, length], look.verge)]
    if look.far:
        parts += [box(f"{prefix}Far_L", [-45, -0.9, z_centre], [40, 1, length], look.far),
                  box(f"{prefix}Far_R", [45, -0.9, z_centre], [40, 1, length], look.far)]
    return parts


def roadside(look, length, rise, variant):
    """Props beside the road, following the slope: near ones by the edge, far ones back."""
    near, far = look.props
    items = []
    spots = [(0.25, -1), (0.75, 1)] if length > 10 else [(0.5, 1)]
    for index, (share, side) in enumerate(spots):
        z = length * share
        y = rise * share
        side = side if variant == 0 else -side
        items.append(prop(near, f"Near_{index}", [side * 6.5, y, z]))
        items.append(prop(far, f"Far_{index}", [-side * (look.far_x + 2 * variant), y - 0.1, z + 2],
                          rotation=[0, 40 * (index + variant), 0]))
    return items


def tile_root(name, exit_at, parts):
    return {"name": name, "components": [{"type": "EnvironmentTile", "_exit": "Exit"}],
            "children": [{"name": "Exit", "position": r(exit_at)}] + parts}


def tile_pieces(z_list, rise, length):
    return [{"name": f"Part_{i}", "position": r([0, rise * z / length, z]),
             "components": [{"type": "EnvironmentTilePiece"}]} for i, z in enumerate(z_list)]


def flat_tile(look, length, variant):
    suffix = {(20, 0): "Flat", (20, 1): "Flat2", (10, 0): "FlatShort"}[(length, variant)]
    parts = tile_pieces([0, 10] if length == 20 else [0], 0, length)
    parts += ground_strip(look, length / 2, length)
    parts += roadside(look, length, 0, variant)
    return tile_root(f"{look.title()}{suffix}", [0, 0, length], parts)


def slope_tile(look, kind):
    length, rise = TILE_LENGTH[kind], TILE_RISE[kind]
    angle = math.degrees(math.atan2(-rise, length))
    span = math.hypot(length, rise)
    incline = {"name": "Incline", "rotation": r([angle, 0, 0]),
               "children": ground_strip(look, span / 2, span)}
    parts = tile_pieces([0, length / 2], rise, length) + [incline]
    parts += roadside(look, length, rise, 0)
    return tile_root(f"{look.title()}{kind.capitalize()}", [0, rise, length], parts)


def hole_tile(look):
    parts = tile_pieces([0, 6, 16], 0, 20)
    parts += ground_strip(look, 6, 12, "Before")
    parts += ground_strip(look, 18, 4, "After")
    # Where a fallen racer is put back from (see assets/README.md, "Track"), not the gap.
    parts.append({"name": "Hole", "tag": "Hole", "layer": "Triggers", "position": [0, 4, 29.5],
                  "components": [{"type": "BoxCollider", "isTrigger": True,
                                  "center": [0, -6.5, -15.5], "size": [10, 2, 4]}]})
    parts.append(box("Pit", [0, -5, 14], [10, 4, 4], "pit"))
    parts.append(box("Warning_0", [0, 0.01, 10.6], [9.4, 0.02, 0.35], look.edge))
    parts.append(box("Warning_1", [0, 0.01, 11.4], [9.4, 0.02, 0.35], "banner"))
    near, _ = look.props
    parts.append(prop(near, "Near_0", [-6.5, 0, 4]))
    parts.append(prop(near, "Near_1", [6.5, 0, 18]))
    return tile_root(f"{look.title()}Hole", [0, 0, 20], parts)


def tiles(look):
    return {"flat": flat_tile(look, 20, 0), "flat_2": flat_tile(look, 20, 1),
            "flat_short": flat_tile(look, 10, 0), "down": slope_tile(look, "DOWN"),
            "up": slope_tile(look, "UP"), "hole": hole_tile(look)}


# ---------------------------------------------------------------------------------------------
# Pieces

def piece(name, zone, shapes, chunks, extra=None):
    """shapes: tile shapes in order; chunks: one chunk name (or None) per shape, placed
    GROUP_OFFSET into that tile, which must then be flat."""
    groups, entries, z = [], [], 0.0
    starred = next((chunk for chunk in chunks if chunk in STARRED), None)
    for kind, chunk in zip(shapes, chunks):
        if chunk:
            assert kind == "FLAT", f"{name}: chunk {chunk} on a {kind} tile"
            stars = chunk == starred and not any(e["havePowerup"] for e in entries)
            entries.append({"havePowerup": stars, "chunk": f"templates/chunks/{chunk}"})
            groups.append({"name": f"ObstacleGroup{len(groups)}", "position": [0, 0, z + GROUP_OFFSET]})
        z += TILE_LENGTH[kind]
    return {"name": name,
            "components": [{"type": "LevelPieceEditor", "_otherSettings": "settings/other",
                            "_debugZoningType": zone, "_environmentTypes": list(shapes),
                            "_chunks": entries}],
            "children": [{"name": "Tiles"}, {"name": "Chunks", "children": groups}]
            + (extra or [])}


def start_piece(look):
    arch = {"name": "StartArch", "position": [0, 0, 2], "children": [
        shape("Post_L", "Cylinder", [-5.4, 5, 0], [0.5, 5, 0.5], look.arch),
        shape("Post_R", "Cylinder", [5.4, 5, 0], [0.5, 5, 0.5], look.arch),
        box("Banner", [0, 9.6, 0], [11.4, 1.2, 0.3], "podium_base"),
        box("BannerStripe", [0, 9.6, -0.16], [10.4, 0.35, 0.02], look.edge),
        box("GridLine", [0, 0.012, -1], [9.2, 0.02, 0.3], "stripe", shadows=False)]}
    apron = {"name": "Apron", "children": ground_strip(look, -10, 20)}
    built = piece(f"{look.title()}Start", look.zone, ["FLAT", "FLAT"], [None, None],
                  [arch, apron])
    built["components"][0]["_chunks"] = [{"havePowerup": False,
                                          "chunk": "templates/chunks/start"}]
    built["children"][1]["children"] = [{"name": "ObstacleGroup0", "position": [0, 0, 0.5]}]
    return built


def finish_piece(look):
    near, far = look.props
    flanks = {"name": "FinishFlanks", "children": [
        prop(near, "Near_L", [-6.5, 0, 6]), prop(near, "Near_R", [6.5, 0, 6]),
        prop(far, "Far_L", [-16, -0.1, 30]), prop(far, "Far_R", [16, -0.1, 30])]}
    built = piece(f"{look.title()}Finish", look.zone, ["FLAT"] * 4, [None] * 4, [flanks])
    built["components"][0]["_chunks"] = [{"havePowerup": False,
                                          "chunk": "templates/chunks/finish"}]
    built["children"][1]["children"] = [{"name": "ObstacleGroup0", "position": [0, 0, 10]}]
    return built


F, S, D, U, H = "FLAT", "FLAT_SHORT", "DOWN", "UP", "HOLE"

# Pieces that bring in one building or obstacle kind at a time, then mix it with the jumps
# already met; a level of the teaching sequence names them (settings/levels).
TEACHING = {
    "city": {
        "moving_intro": ([F, F, D, F, F], ["moving", None, None, "moving", "moving_fast"]),
        "moving_mix": ([F, F, U, F, F], ["jump_high", "moving", None, "jump_far", "moving_fast"]),
    },
    "desert": {
        "spinning_intro": ([F, F, D, F, F], ["spinning", None, None, "spinning", "spinning_fast"]),
        "activated_intro": ([F, F, F, D, F], ["activated_mover", None, "activated_mover", None,
                                              "activated_mover"]),
        "animated_intro": ([F, F, U, F, F], ["animated_obstacle", None, None, "animated_obstacle",
                                             "jump_high_2"]),
        "obstacle_mix": ([F, F, F, D, F], ["spinning", "activated_mover", "moving", None,
                                           "animated_obstacle"]),
    },
}

ZONE_PIECES = {
    "forest": {
        "holes_intro": ([F, H, F, H, F], ["pine_lodge", None, "jump_high", None, "log_pile"]),
        "holes_mix": ([F, D, H, F, H, F], ["jump_high", None, None, "moving", None, "log_pile"]),
        "lodges": ([F, F, D, F, U, F], ["pine_lodge", "log_pile", None, "treehouse", None,
                                        "jump_through"]),
        "clearing": ([F, F, H, F, F, F], ["treehouse", "spinning_fast", None, "hurdles", None,
                                          "jump_high"]),
    },
    "abstract": {
        "cubes": ([F, F, D, F, F], ["cube_stack", "prism", None, "cube_stack", "spinning"]),
        "ramps": ([F, U, F, D, F, F], ["ziggurat", None, "prism", None, "moving",
                                       "cube_stack"]),
        "gaps": ([F, H, F, F, H, F], ["ziggurat", None, "activated_mover", "prism", None,
                                      "animated_obstacle"]),
        "mixer": ([F, F, F, D, F], ["spinning_fast", "ziggurat", "moving", None, "cube_stack"]),
    },
    "castle": {
        "walls": ([F, F, D, F, F], ["battlement", "gatehouse", None, "keep", "jump_through_2"]),
        "drawbridge": ([F, H, F, F, D, F], ["jump_through_2", None, "twin_keeps", None, None,
                                            "keep"]),
        "courtyard": ([F, F, U, F, F], ["interior", "guard_post", None, "activated_mover",
                                        "gatehouse"]),
        "siege": ([F, F, H, F, F], ["keep", "spinning", None, "battlement", "animated_obstacle"]),
    },
    "mountain": {
        "switchback": ([F, D, F, D, F, U, F], ["cairn", None, "chalet", None, "jump_far_2", None,
                                               "cairn"]),
        "pass": ([F, U, F, F, D, F], ["chalet", None, "cairn", "moving", None, "jump_high"]),
        "crevasse": ([F, H, F, D, H, F], ["jump_high", None, "chalet", None, None, "cairn"]),
        "summit": ([F, U, F, F, D, F], ["spinning_fast", None, "cairn", "activated_mover", None,
                                        "chalet"]),
    },
    "beach": {
        "boardwalk": ([F, F, D, F, F], ["beach_hut", "lifeguard_tower", None, "beach_hut",
                                        "rolling"]),
        "tide_pools": ([F, H, F, F, H, F], ["lifeguard_tower", None, "double_huts", None, None,
                                            "jump_far"]),
        "dunes": ([F, U, F, D, F, F], ["beach_hut", None, "moving_fast", None, "lifeguard_tower",
                                       "custom"]),
        "pier": ([F, F, F, H, F, F], ["double_huts", None, "spinning", None, "lifeguard_tower",
                                      "animated_obstacle"]),
    },
}


# ---------------------------------------------------------------------------------------------
# Chunks of the newer buildings (the older ones are hand-made)

def chunk(name, buildings):
    """buildings: (building template, z offset) pairs, in track order."""
    return {"name": name,
            "components": [{"type": "Chunk", "minMaxDistanceFromNextObstacle": [15, 20]}],
            "children": [{"instance": f"templates/buildings/{template}",
                          "name": f"Building{index if index else ''}", "position": [0, 0, z]}
                         for index, (template, z) in enumerate(buildings)]}


CHUNKS = {
    "pine_lodge": [("pine_lodge", 0)], "log_pile": [("log_pile", 0)],
    "treehouse": [("treehouse", 0)], "cube_stack": [("cube_stack", 0)],
    "prism": [("prism", 0)], "ziggurat": [("ziggurat", 0)], "keep": [("keep", 0)],
    "gatehouse": [("gatehouse", 0)], "battlement": [("battlement", 0)],
    "cairn": [("cairn", 0)], "guard_post": [("guard_post", 0)], "chalet": [("chalet", 0)], "beach_hut": [("beach_hut", 0)],
    "lifeguard_tower": [("lifeguard_tower", 0)], "moving_fast": [("moving_fast", 0)],
    "spinning_fast": [("spinning_fast", 0)],
    # Two buildings, as far apart as the partner pair's, so a racer lands between them.
    "hurdles": [("log_pile", 0), ("log_pile", 11)],
    "twin_keeps": [("guard_post", 0), ("guard_post", 11)],
    "double_huts": [("beach_hut", 0), ("beach_hut", 11)],
}


def chunk_title(name):
    return "".join(part.capitalize() for part in name.split("_")) + "Chunk"


# ---------------------------------------------------------------------------------------------
# Zoning

def zone_entry(existing, look, pieces, level_range):
    tiles_of = lambda shape_name: [f"templates/tiles/{look.folder}/{shape_name}"]
    entry = dict(existing) if existing else {}
    entry.update({
        "type": look.zone, "range": list(level_range), "groundOffset": [0, look.offset, 0],
        "bricksMaterial": f"materials/{look.bricks}",
        "starMaterial": f"materials/star_{look.folder}_paint",
        "starGlowMaterial": f"materials/star_{look.folder}_glow", "camBackgroundColor": look.sky,
        "start": f"templates/pieces/{look.folder}/start",
        "finish": f"templates/pieces/{look.folder}/finish",
        "flatTiles": tiles_of("flat") + tiles_of("flat_2"), "flatShortTiles": tiles_of("flat_short"),
        "downTiles": tiles_of("down"), "upTiles": tiles_of("up"), "holeTiles": tiles_of("hole"),
        "levelPieces": [f"templates/pieces/{look.folder}/{name}" for name in pieces]})
    return entry


# The level ids each zone serves (settings/levels lists the levels in this order).
RANGES = {"CITY": (0, 5), "DESERT": (6, 11), "FOREST": (12, 17), "ABSTRACT": (18, 23),
          "CASTLE": (24, 29), "MOUNTAIN": (30, 35), "BEACH": (36, 41)}


def write(path, content):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(content, indent=2) + "\n")


def main():
    for name, colour in MATERIALS.items():
        write(ASSETS / "materials" / f"{name}.json", {"type": "Material", "_Color": colour})
    for name, content in PROPS.items():
        write(ASSETS / "templates" / "props" / f"{name}.json", content)
    for name, buildings in CHUNKS.items():
        write(ASSETS / "templates" / "chunks" / f"{name}.json", chunk(chunk_title(name), buildings))
    for folder, pieces in list(TEACHING.items()) + list(ZONE_PIECES.items()):
        zone = folder.upper()
        for name, (shapes, chunks) in pieces.items():
            title = folder.capitalize() + "".join(p.capitalize() for p in name.split("_"))
            write(ASSETS / "templates" / "pieces" / folder / f"{name}.json",
                  piece(title, zone, shapes, chunks))
    for look in LOOKS:
        for name, content in tiles(look).items():
            write(ASSETS / "templates" / "tiles" / look.folder / f"{name}.json", content)
        write(ASSETS / "templates" / "pieces" / look.folder / "start.json", start_piece(look))
        write(ASSETS / "templates" / "pieces" / look.folder / "finish.json", finish_piece(look))

    zoning_path = ASSETS / "settings" / "zoning.json"
    zoning = json.loads(zoning_path.read_text())
    zones = {entry["type"]: entry for entry in zoning["zoningData"]["zoning"]}
    for zone in ("CITY", "DESERT"):
        pool = zones[zone]["levelPieces"]
        folder = zone.lower()
        zones[zone]["range"] = list(RANGES[zone])
        for name in TEACHING[folder]:
            path = f"templates/pieces/{folder}/{name}"
            if path not in pool:
                pool.append(path)
    ordered = [zones["CITY"], zones["DESERT"]]
    for look in LOOKS:
        ordered.append(zone_entry(zones.get(look.zone), look, ZONE_PIECES[look.folder],
                                  RANGES[look.zone]))
    zoning["zoningData"]["zoning"] = ordered
    write(zoning_path, zoning)


if __name__ == "__main__":
    main()
