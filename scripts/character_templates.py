#!/usr/bin/env python3
"""Writes the character templates into assets/templates/characters, the way an editor button
would: the shared body (an 11-bone rig with a ragdoll limb per bone and a primitive segment
riding on each limb, animated by the character animator), the player, and the bot looks.
Every racer carries instances of the shared effect templates: roll and jump dust, the ROLL
powerup's effects and one fire per on-fire level above 0 of the shipped settings, and the
powerup looks it carries (the jetpack and the ice), with the hit bar and boulder it launches.

Bones rest in a standing pose in the character root's space: the root sits 0.2 above the
ground, so the feet reach y = -0.2. Each limb starts at its bone's joint and hangs or rises
along its bone's local y axis, which is the axis its joint swings about.

Bot looks differ only by overrides of the body's segment and accessory meshes, so every look
keeps the same rig and the same ragdoll.

Run from the project's folder:
    scripts/character_templates.py
"""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDER = ROOT / "assets" / "templates" / "characters"
BODY = "templates/characters/body"

# name, parent bone path, local position, limb: (shape, length along y, radius, mass,
# swing, twist), segment mesh, material.
BONES = [
    ("Hips", None, [0, 0.2, 0], ("box", 0.1, 0.13, 3.0, 0, 0), "Box", "surface"),
    ("Spine", "Hips", [0, 0.1, 0], ("box", 0.34, 0.15, 3.0, 25, 15), "Box", "surface"),
    ("Head", "Hips/Spine", [0, 0.36, 0], ("sphere", 0.34, 0.17, 1.5, 30, 30), "Sphere", "joints"),
    ("UpperArm_L", "Hips/Spine", [-0.2, 0.3, 0], ("capsule", -0.22, 0.055, 0.6, 80, 30), "Capsule", "surface"),
    ("LowerArm_L", "Hips/Spine/UpperArm_L", [0, -0.22, 0], ("capsule", -0.2, 0.05, 0.4, 70, 10), "Capsule", "joints"),
    ("UpperArm_R", "Hips/Spine", [0.2, 0.3, 0], ("capsule", -0.22, 0.055, 0.6, 80, 30), "Capsule", "surface"),
    ("LowerArm_R", "Hips/Spine/UpperArm_R", [0, -0.22, 0], ("capsule", -0.2, 0.05, 0.4, 70, 10), "Capsule", "joints"),
    ("UpperLeg_L", "Hips", [-0.08, -0.03, 0], ("capsule", -0.19, 0.065, 1.0, 60, 15), "Capsule", "surface"),
    ("LowerLeg_L", "Hips/UpperLeg_L", [0, -0.19, 0], ("capsule", -0.18, 0.055, 0.7, 60, 10), "Capsule", "joints"),
    ("UpperLeg_R", "Hips", [0.08, -0.03, 0], ("capsule", -0.19, 0.065, 1.0, 60, 15), "Capsule", "surface"),
    ("LowerLeg_R", "Hips/UpperLeg_R", [0, -0.19, 0], ("capsule", -0.18, 0.055, 0.7, 60, 10), "Capsule", "joints"),
]

# Accessory slots on the limbs: hidden (no mesh) in the body, shown by a look's overrides.
ACCESSORIES = [
    ("Head", "Hat", [0, 0.34, 0], [0.3, 0.09, 0.3]),
    ("Head", "Brim", [0, 0.27, 0.06], [0.38, 0.02, 0.38]),
    ("Head", "Crest", [0, 0.36, -0.02], [0.05, 0.12, 0.26]),
    ("Head", "Visor", [0, 0.19, 0.18], [0.24, 0.08, 0.06]),
    ("Spine", "Backpack", [0, 0.2, -0.16], [0.24, 0.26, 0.12]),
    ("Spine", "Belly", [0, 0.14, 0.05], [0.32, 0.3, 0.26]),
]


def rounded(values):
    return [round(v, 4) for v in values]


def bone_world(name):
    """A bone's position in the body root's space."""
    for bone, parent, local, *_ in BONES:
        if bone == name:
            base = bone_world(parent.split("/")[-1]) if parent else [0, 0, 0]
            return [b + l for b, l in zip(base, local)]
    raise KeyError(name)


def bone_path(name):
    for bone, parent, *_ in BONES:
        if bone == name:
            return f"{parent}/{bone}" if parent else bone
    raise KeyError(name)


def bone_object(name, children):
    local = next(local for bone, _, local, *_ in BONES if bone == name)
    return {"name": name, "position": local, "children": children}


def rig(parent=None):
    """The bone tree below `parent` (the body root when None)."""
    objects = []
    for bone, bone_parent, *_ in BONES:
        parent_name = bone_parent.split("/")[-1] if bone_parent else None
        if parent_name == parent:
            objects.append(bone_object(bone, rig(bone)))
    return objects


def collider(shape, length, radius):
    centre = [0, length / 2, 0]
    if shape == "box":
        return {"type": "BoxCollider", "center": rounded(centre),
                "size": rounded([radius * 2.2, abs(length), radius * 1.6])}
    if shape == "sphere":
        return {"type": "SphereCollider", "center": rounded(centre), "radius": radius}
    return {"type": "CapsuleCollider", "center": rounded(centre), "radius": radius,
            "height": round(abs(length) + 2 * radius, 4), "direction": "Y"}


def segment_scale(mesh, shape, length, radius):
    if mesh == "Sphere":
        return [radius * 2] * 3
    if mesh == "Box":
        return rounded([radius * 2.2, abs(length), radius * 1.6])
    # Capsule and cylinder meshes are 2 high and 1 across.
    return rounded([radius * 2, (abs(length) + 2 * radius) / 2, radius * 2])


def limb(bone, parent, mesh, material, limb_data, materials):
    shape, length, radius, mass, swing, twist = limb_data
    components = [
        {"type": "Rigidbody", "mass": mass, "isKinematic": True, "angularDrag": 0.5},
        collider(shape, length, radius),
    ]
    if parent:
        components.append({"type": "CharacterJoint", "connectedBody": "../" + parent.split("/")[-1],
                           "swingLimit": swing, "twistLimit": twist, "limitsEnabled": False})
    children = [{
        "name": "Segment",
        "position": rounded([0, length / 2, 0]),
        "scale": segment_scale(mesh, shape, length, radius),
        "components": [{"type": "MeshFilter", "mesh": mesh},
                       {"type": "MeshRenderer", "material": materials[material]}],
    }]
    for slot_limb, name, position, scale in ACCESSORIES:
        if slot_limb == bone:
            children.append({
                "name": name, "position": position, "scale": scale,
                "components": [{"type": "MeshFilter"},
                               {"type": "MeshRenderer", "material": materials["accessory"]}],
            })
    return {"name": bone, "layer": "Ragdoll", "position": rounded(bone_world(bone)),
            "components": components, "children": children}


BODY_MATERIALS = {"surface": "materials/character_surface",
                  "joints": "materials/character_joints",
                  "accessory": "materials/character_accessory"}


def body():
    limbs = [limb(bone, parent, mesh, material, data, BODY_MATERIALS)
             for bone, parent, _, data, mesh, material in BONES]
    bindings = [{"bone": bone_path(bone), "body": f"Ragdoll/{bone}"} for bone, *_ in BONES]
    return {
        "name": "Body",
        "components": [{"type": "Animator", "controller": "animators/character"},
                       {"type": "CharacterRenderer"},
                       {"type": "ActiveRagdoll", "limbs": bindings}],
        "children": rig() + [{"name": "Ragdoll", "layer": "Ragdoll", "children": limbs}],
    }


EFFECTS = "templates/effects/"


def fire_levels():
    """One fire per on-fire level above 0 (level 0 shows none)."""
    other = json.loads((ROOT / "assets" / "settings" / "other.json").read_text())
    return len(other["onFireData"]) - 1


def effect(name, template, active=True):
    """An instance of a shared effect template; the racer moves it in the world frame."""
    instance = {"instance": EFFECTS + template, "name": name}
    if not active:
        instance["active"] = False
    return instance


def effects():
    return [effect("RollDust", "roll_dust"), effect("JumpDust", "jump_dust"),
            effect("RollPowerup", "roll_powerup", active=False),
            effect("RollPowerupStop", "roll_powerup_stop", active=False)] + \
        [effect(f"Fire_{level}", f"fire_{level}", active=False)
         for level in range(1, fire_levels() + 1)]


def racer(name, tag, body_overrides, controller_type="CharacterController", player_parts=(),
          controller_fields=None):
    controller = {
        "type": controller_type,
        "_animToRagdollCurve": [[0, 0], [1, 1]],
        "_animToRagdollDuration": 1,
        "_ragdollToAnimCurve": [[0, 0, 0, 0], [1, 1, 2, 0]],
        "_ragdollToAnimDuration": 1,
        "_timeInRagdollBeforeRecovery": 2,
        "_hips": "Visual/Ragdoll/Hips",
        "_groundLayerMask": 4,
        "_capsuleCollider": "Collider",
        "_visualRoot": "Visual",
        **(controller_fields or {}),
    }
    visual = {"instance": BODY, "name": "Visual"}
    if body_overrides:
        visual["overrides"] = body_overrides
    return {
        "name": name, "tag": tag, "layer": "Characters",
        "components": [
            {"type": "Rigidbody", "mass": 1, "angularDrag": 0.05,
             "constraints": ["FreezePositionX", "FreezeRotation"]},
            controller,
            {"type": "OnFireMeter",
             "_onFireFX": [f"Effects/Fire_{level}" for level in range(1, fire_levels() + 1)],
             "_onFireFXOffset": [0, 0.2, -0.1]},
            {"type": "CharacterEffects", "_rollDustFX": "Effects/RollDust",
             "_jumpDustFX": "Effects/JumpDust", "_rollFxOffset": [0, -0.2, -0.2],
             "_rollPowerupFX": "Effects/RollPowerup",
             "_rollPowerupStopFX": "Effects/RollPowerupStop", "_groundLayerMask": 4},
            {"type": "RacerPowerups", "_powerupHitBarPrefab": "templates/effects/hit_bar",
             "_powerupFreeze": "Ice", "_powerupBoulderPrefab": "templates/effects/boulder",
             "_powerupJetpack": "Jetpack"},
            *player_parts,
        ],
        "children": [
            # Every racer's capsule carries the tag the finish line counts; the root's own
            # tag is what tells the player apart.
            {"name": "Collider", "tag": "Player", "layer": "Characters",
             "components": [{"type": "CapsuleCollider", "radius": 0.35, "height": 0.7,
                             "material": {"friction": 0.2, "bounciness": 0}}]},
            visual,
            {"name": "Effects", "children": effects()},
            # The powerup looks a racer carries, hidden until a powerup shows them: the
            # jetpack on its back, the ice around it.
            # The jetpack is strapped to the spine's limb, the part of the body that shows, at
            # the place on its back that [0, 0.32, -0.24] of the root is on an upright racer.
            {"instance": "templates/effects/jetpack", "name": "Jetpack",
             "position": [0, 0.32, -0.24], "active": False,
             "overrides": [{"type": "PowerupJetpackController",
                            "_wornOn": "../Visual/Ragdoll/Spine",
                            "_wornOffset": [0, 0.02, -0.24]}]},
            {"instance": "templates/effects/ice", "name": "Ice", "active": False},
        ],
    }


# The player aims with its own controller and draws the predicted jump on its root.
PLAYER_PARTS = [
    {"type": "TrajectoryLine",
     "colorGradient": {"colorKeys": [[0, "#FFFFFF"], [1, "#FFFFFF"]],
                       "alphaKeys": [[0, 0.9], [1, 0.2]]}},
]


def mesh(path, shape):
    return {"path": path, "type": "MeshFilter", "mesh": shape}


def paint(path, material):
    return {"path": path, "type": "MeshRenderer", "material": material}


def bot_paint():
    """Bots wear the bot materials, recoloured from the settings at run time."""
    overrides = []
    for bone, _, _, _, _, material in BONES:
        name = "materials/bot_surface" if material == "surface" else "materials/bot_joints"
        overrides.append(paint(f"Ragdoll/{bone}/Segment", name))
    return overrides


BOT_LOOKS = {
    # A peaked cap.
    "cap": [mesh("Ragdoll/Head/Hat", "Cylinder"), mesh("Ragdoll/Head/Brim", "Cylinder")],
    # A boxy helmet with a crest and a visor.
    "crest": [mesh("Ragdoll/Head/Segment", "Box"), mesh("Ragdoll/Head/Crest", "Box"),
              mesh("Ragdoll/Head/Visor", "Box")],
    # A round, stocky racer carrying a backpack.
    "backpack": [mesh("Ragdoll/Spine/Segment", "Sphere"), mesh("Ragdoll/Spine/Belly", "Sphere"),
                 paint("Ragdoll/Spine/Belly", "materials/bot_surface"),
                 mesh("Ragdoll/Spine/Backpack", "Box")],
}

MATERIALS = {
    "character_surface": "#3A7BD5",
    "character_joints": "#F2F2F2",
    "character_accessory": "#2B2B2B",
    "bot_surface": "#D64541",
    "bot_joints": "#F2D7D5",
}


def bot_fields(look_overrides):
    """A bot recolours one surface and one joints segment (the materials are shared by every
    segment of that kind) and, when hidden, switches off its meshes and effects; the limbs'
    bodies stay, so its physics goes on."""
    first = {kind: next(bone for bone, *_, material in BONES if material == kind)
             for kind in ("surface", "joints")}
    meshes = [f"Visual/Ragdoll/{bone}/Segment" for bone, *_ in BONES]
    accessories = sorted({f"Visual/{part['path']}" for part in look_overrides
                          if not part["path"].endswith("/Segment")})
    return {
        "_surfaceRenderer": f"Visual/Ragdoll/{first['surface']}/Segment",
        "_jointsRenderer": f"Visual/Ragdoll/{first['joints']}/Segment",
        "_canToggleVisibility": meshes + accessories + ["Effects"],
    }


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=2) + "\n")


def main():
    write(FOLDER / "body.json", body())
    write(FOLDER / "player.json",
          racer("Player", "Player", [], "OldPlayerController", PLAYER_PARTS))
    for look, overrides in BOT_LOOKS.items():
        write(FOLDER / f"bot_{look}.json",
              racer(f"Bot_{look}", "Untagged", bot_paint() + overrides, "BotController",
                    controller_fields=bot_fields(overrides)))
    for name, colour in MATERIALS.items():
        write(ROOT / "assets" / "materials" / f"{name}.json", {"type": "Material", "_Color": colour})


if __name__ == "__main__":
    main()
