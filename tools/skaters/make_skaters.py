#!/usr/bin/env python3
"""Writes the skater templates and their shared animator controller.

    python3 tools/skaters/make_skaters.py assets

Every skater is built from the same rig of primitives (so that one controller animates them all):
a board with four wheels, a chunky figure about 1.7 units tall, and one item of its own. The
rig's names are what the controller's curves and the Skater's references point at; change them
here only, and run this again.
"""
import json
import math
import sys
from pathlib import Path

# Height of the figure's feet above the model's origin: the board's deck top.
FEET = 0.145
# The trigger volume: centred this high in the model, this big. Standing it spans 0.1..1.6 above
# the model, i.e. 0.2..1.7 above the street with the body at its start height of 0.1.
COLLIDER_Y = 0.85
COLLIDER_SIZE = [0.6, 1.5, 0.6]
# Coins under the magnet fly to the point one unit above the Skater's collider reference: that
# reference is a point one unit below the volume's centre, so that they fly into the volume's middle
# (one unit above the volume's own centre would lie above its top) and are taken there.
PULL_POINT = [0, -1.0, 0]
# Ducking lowers the volume until its top is about 1.0 above the street.
COLLIDER_DUCK_Y = 0.15
JUMP_HEIGHT = 1.2
JUMP_LENGTH = 0.8
CROUCH_LENGTH = 0.9
ARM_REST = 10.0  # degrees the arms hang away from the body

# Every skater sets off at 18 units a second and tops out at 45 to 47. A new run lays its first
# obstacle batch while the skater still stands, from 78 units behind the start plus 4 x the lowest
# speed, shortened by 0.1 x the lowest x the highest speed: its first obstacle comes within four
# seconds only when the lowest speed stays under 19.5 (the batch then starts behind the skater) and
# that product reaches half the scene's batch length of 156. The wheel angles are smaller than at a
# slower start, for a lane in about 0.3 s at full input.
SKATERS = [
    # type, names, handling, palette, item
    dict(type=0, name=("Nico", "Rookie"), item="cap",
         handling=dict(accel=220, vmin=18, vmax=45, angle=24, grip=16),
         skin="#F1C27D", hair="#4A2C17", shirt="#3490DC", pants="#2D3748", shoes="#F7FAFC",
         deck="#F6993F", wheels="#FFED4A", itemColor="#E3342F"),
    dict(type=1, name=("Mara", "Safe Rider"), item="helmet",
         handling=dict(accel=210, vmin=18, vmax=45, angle=23, grip=20),
         skin="#C68642", hair="#1A1A1A", shirt="#F66D9B", pants="#4A5568", shoes="#2D3748",
         deck="#9561E2", wheels="#FFFFFF", itemColor="#38C172"),
    dict(type=2, name=("Kai", "Beat Surfer"), item="headphones",
         handling=dict(accel=265, vmin=18, vmax=45.5, angle=25, grip=18),
         skin="#8D5524", hair="#111111", shirt="#FFED4A", pants="#2B6CB0", shoes="#E3342F",
         deck="#38C172", wheels="#F66D9B", itemColor="#1F2933", itemAccent="#FFC83D"),
    dict(type=3, name=("Lena", "Explorer"), item="backpack",
         handling=dict(accel=215, vmin=18, vmax=46, angle=23, grip=16),
         skin="#FFDBAC", hair="#E0A800", shirt="#4DC0B5", pants="#744210", shoes="#2D3748",
         deck="#3490DC", wheels="#E3342F", itemColor="#F6993F", itemAccent="#C05621"),
    dict(type=4, name=("Theo", "Cruiser"), item="scarf",
         handling=dict(accel=255, vmin=18, vmax=46.5, angle=25, grip=19),
         skin="#E0AC69", hair="#B7410E", shirt="#F7FAFC", pants="#1A202C", shoes="#38C172",
         deck="#E3342F", wheels="#4DC0B5", itemColor="#9561E2"),
    dict(type=5, name=("Zoe", "Street Pro"), item="hood",
         handling=dict(accel=285, vmin=18, vmax=47, angle=26, grip=21),
         skin="#F1C27D", hair="#2A1B12", shirt="#4A5568", pants="#1A202C", shoes="#FFED4A",
         deck="#1F2933", wheels="#38C172", itemColor="#4A5568"),
]

DARK = "#23252B"
# The locked placeholder rides like the rookie, should a run ever be started with it.
BLOCKED = dict(type=6, name=("???", "Locked"), item="question",
               handling=SKATERS[0]["handling"],
               skin=DARK, hair=DARK, shirt=DARK, pants=DARK, shoes=DARK, deck=DARK, wheels=DARK,
               itemColor="#FFC83D")


def part(name, mesh, size, color, position, rotation=None, **extra):
    renderer = {"type": "MeshRenderer", "mesh": mesh, "size": size, "color": color}
    renderer.update(extra)
    o = {"name": name, "layer": "Skater", "position": position, "components": [renderer]}
    if rotation:
        o["rotation"] = rotation
    return o


def group(name, position, children, rotation=None):
    o = {"name": name, "layer": "Skater", "position": position, "children": children}
    if rotation:
        o["rotation"] = rotation
    return o


METAL = "#B8C2CC"   # trucks
HUB = "#E2E8F0"
KICK = 28.0         # degrees the nose and the tail turn up


def board(s):
    """A skateboard that reads as one from behind and above, where the run's cameras look from: a deck
    in the skater's colour with nose and tail kicked up toward the camera, metal trucks, and fat wheels
    that stand out past the deck's edges. The top keeps the deck's colour rather than dark grip tape,
    which would vanish against the asphalt. The deck's top stays at FEET."""
    deck_w, deck_l, deck_t = 0.5, 0.9, 0.05
    kick_l = 0.24
    deck_y = FEET - deck_t / 2
    # A kick's centre: half its length along the turned-up direction from the deck's end.
    rise = math.sin(math.radians(KICK)) * kick_l / 2
    run = math.cos(math.radians(KICK)) * kick_l / 2
    kick_y, kick_z = deck_y + rise, deck_l / 2 + run - 0.01
    wheel_d, wheel_w, wheel_x, wheel_z = 0.16, 0.1, 0.28, 0.34
    axle_y = wheel_d / 2
    parts = [
        part("Deck", "box", [deck_w, deck_t, deck_l], s["deck"], [0, deck_y, 0]),
        part("Nose", "box", [deck_w, deck_t, kick_l], s["deck"], [0, kick_y, kick_z], [-KICK, 0, 0]),
        part("Tail", "box", [deck_w, deck_t, kick_l], s["deck"], [0, kick_y, -kick_z], [KICK, 0, 0]),
    ]
    for name, z in (("Front", wheel_z), ("Rear", -wheel_z)):
        # The base plate under the deck and the hanger with the axle between the wheels.
        parts.append(part("Truck" + name, "box", [0.14, 0.03, 0.1], METAL, [0, deck_y - deck_t / 2 - 0.015, z]))
        parts.append(part("Hanger" + name, "box", [2 * wheel_x - wheel_w, 0.035, 0.05], METAL, [0, axle_y + 0.005, z]))
    wheels = []
    for i, (x, z) in enumerate([(-wheel_x, wheel_z), (wheel_x, wheel_z), (-wheel_x, -wheel_z), (wheel_x, -wheel_z)]):
        wheels.append(part(f"Wheel{i}", "cylinder", [wheel_d, wheel_w, wheel_d], s["wheels"], [x, axle_y, z], [0, 0, 90],
                           segments=12))
        wheels.append(part(f"Hub{i}", "cylinder", [wheel_d * 0.45, wheel_w + 0.01, wheel_d * 0.45], HUB, [x, axle_y, z],
                           [0, 0, 90], segments=8))
    return group("Board", [0, 0, 0], parts + wheels)


def arm(name, side, s):
    return group(name, [0.31 * side, 1.2, 0], [
        part("Sleeve", "box", [0.14, 0.34, 0.16], s["shirt"], [0, -0.16, 0]),
        part("Hand", "sphere", [0.13, 0.13, 0.13], s["skin"], [0, -0.38, 0]),
    ], rotation=[0, 0, ARM_REST * side])


def item(s):
    kind, c = s["item"], s["itemColor"]
    accent = s.get("itemAccent", c)
    if kind == "cap":
        return [part("Hair", "sphere", [0.34, 0.16, 0.2], s["hair"], [0, 1.4, -0.1]),
                part("Cap", "sphere", [0.37, 0.2, 0.37], c, [0, 1.47, -0.01]),
                part("Brim", "box", [0.3, 0.03, 0.2], c, [0, 1.46, 0.2])]
    if kind == "helmet":
        return [part("Helmet", "sphere", [0.42, 0.33, 0.42], c, [0, 1.45, -0.01]),
                part("HelmetStripe", "box", [0.07, 0.04, 0.42], "#F7FAFC", [0, 1.6, -0.01])]
    if kind == "headphones":
        return [part("Hair", "sphere", [0.37, 0.2, 0.36], s["hair"], [0, 1.48, -0.02]),
                part("Band", "torus", [0.42, 0.04, 0.42], c, [0, 1.39, 0], [90, 0, 0]),
                part("CupL", "cylinder", [0.15, 0.07, 0.15], accent, [-0.19, 1.37, 0], [0, 0, 90]),
                part("CupR", "cylinder", [0.15, 0.07, 0.15], accent, [0.19, 1.37, 0], [0, 0, 90])]
    if kind == "backpack":
        return [part("Hair", "sphere", [0.37, 0.2, 0.36], s["hair"], [0, 1.48, -0.02]),
                part("Ponytail", "sphere", [0.12, 0.22, 0.12], s["hair"], [0, 1.33, -0.2]),
                part("Backpack", "box", [0.4, 0.42, 0.18], c, [0, 0.98, -0.24]),
                part("BackpackFlap", "box", [0.41, 0.12, 0.19], accent, [0, 1.15, -0.245]),
                part("BackpackPocket", "box", [0.26, 0.14, 0.06], accent, [0, 0.86, -0.345])]
    if kind == "scarf":
        return [part("Hair", "sphere", [0.37, 0.22, 0.36], s["hair"], [0, 1.49, -0.02]),
                part("Scarf", "torus", [0.36, 0.09, 0.34], c, [0, 1.23, 0]),
                part("ScarfTail", "box", [0.11, 0.34, 0.04], c, [0.09, 1.06, -0.18], [12, 0, 0])]
    if kind == "hood":
        return [part("Hood", "sphere", [0.43, 0.43, 0.39], c, [0, 1.4, -0.06]),
                part("HoodStrings", "box", [0.12, 0.16, 0.02], "#F7FAFC", [0, 1.13, 0.16])]
    # The locked placeholder: a question mark on its chest, readable from the front and from behind.
    label = {"type": "TextLabel", "text": "?", "size": 0.55, "color": [1.0, 0.78, 0.24, 1.0],
             "outlineColor": [0, 0, 0, 0.8]}
    return [{"name": "QuestionFront", "layer": "Skater", "position": [0, 1.0, 0.17], "rotation": [0, 180, 0],
             "components": [dict(label)]},
            {"name": "QuestionBack", "layer": "Skater", "position": [0, 1.0, -0.17], "components": [dict(label)]}]


def figure(s):
    eyes = [] if s["item"] == "question" else [
        part("EyeL", "sphere", [0.05, 0.06, 0.04], "#1A202C", [-0.075, 1.4, 0.16]),
        part("EyeR", "sphere", [0.05, 0.06, 0.04], "#1A202C", [0.075, 1.4, 0.16]),
    ]
    return group("Figure", [0, FEET, 0], [
        part("ShoeL", "box", [0.2, 0.1, 0.32], s["shoes"], [-0.12, 0.05, 0.03]),
        part("ShoeR", "box", [0.2, 0.1, 0.32], s["shoes"], [0.12, 0.05, 0.03]),
        part("LegL", "box", [0.18, 0.56, 0.22], s["pants"], [-0.12, 0.38, 0]),
        part("LegR", "box", [0.18, 0.56, 0.22], s["pants"], [0.12, 0.38, 0]),
        part("Hips", "box", [0.46, 0.16, 0.26], s["pants"], [0, 0.68, 0]),
        part("Torso", "box", [0.5, 0.48, 0.3], s["shirt"], [0, 0.98, 0]),
        arm("ArmL", -1, s),
        arm("ArmR", 1, s),
        part("Head", "sphere", [0.34, 0.34, 0.32], s["skin"], [0, 1.38, 0]),
    ] + eyes + item(s))


# The behaviours of a run skater, and of the tutorial's twin (which reports to the tutorial script).
RUN_CLASSES = dict(skater="Skater", collider="SkaterCollider", events="AnimationEvents")
TUTORIAL_CLASSES = dict(skater="SkaterTutorial", collider="SkaterColliderTutorial", events="AnimationEventsTutorial")
# The tutorial rides the rookie at one constant speed (its lowest): the lessons are timed to meet
# their obstacles at 10 units per second, where the wider wheel angles give a lane in about 0.3 s.
TUTORIAL = dict(SKATERS[0], name=("Nico", "Tutorial"),
                handling=dict(accel=340, vmin=10, vmax=30, angle=42, grip=16))


def skater_template(s, template_name, classes=RUN_CLASSES):
    h = s["handling"]
    return {
        "name": template_name,
        "tag": "Untagged",
        "layer": "Skater",
        "components": [
            {"type": "Rigidbody", "mass": 70, "useGravity": False,
             "freezeRotationX": True, "freezeRotationY": True, "freezeRotationZ": True},
            {"type": classes["skater"], "_nombre": s["name"][0], "_nombre2": s["name"][1], "_skaterType": s["type"],
             "_animation": {"ref": "Model"}, "_trackF": {"ref": "WheelFront"}, "_trackR": {"ref": "WheelRear"},
             "_collider": {"ref": "Model/Collider/PullPoint"},
             "_accelerationX": h["accel"], "_minVeloxityZ": h["vmin"], "_maxVeloxityZ": h["vmax"],
             "_maxWheelAngle": h["angle"]},
        ],
        "children": [
            {"name": "WheelFront", "layer": "Skater", "position": [0, 0, 0.4],
             "components": [{"type": "Wheel", "grip": h["grip"]}]},
            {"name": "WheelRear", "layer": "Skater", "position": [0, 0, -0.4],
             "components": [{"type": "Wheel", "grip": h["grip"]}]},
            {"name": "Model", "layer": "Skater",
             "components": [{"type": "Animator", "controller": "Skater"},
                            {"type": classes["events"], "_skater": {"ref": ""}}],
             "children": [
                 board(s),
                 figure(s),
                 {"name": "Collider", "tag": "Skater", "layer": "Skater", "position": [0, COLLIDER_Y, 0],
                  "components": [{"type": "BoxCollider", "isTrigger": True, "size": COLLIDER_SIZE},
                                 {"type": classes["collider"], "_layer": [9, 10, 11]}],
                  "children": [{"name": "PullPoint", "layer": "Skater", "position": PULL_POINT}]},
             ]},
        ],
    }


# ---- The animator controller ------------------------------------------------------------------

# Every clip keys every animated channel, so that entering any state sets the whole pose: a state
# leaves nothing behind of the one before it.
REST = {
    ("", "position"): [0, 0, 0],
    ("", "rotation"): [0, 0, 0],
    ("Figure", "position"): [0, FEET, 0],
    ("Figure", "rotation"): [0, 0, 0],
    ("Figure", "scale"): [1, 1, 1],
    ("Figure/ArmL", "rotation"): [0, 0, -ARM_REST],
    ("Figure/ArmR", "rotation"): [0, 0, ARM_REST],
    ("Board", "position"): [0, 0, 0],
    ("Board", "rotation"): [0, 0, 0],
    ("Collider", "position"): [0, COLLIDER_Y, 0],
}


def r(x):
    return round(x, 4)


def clip(length, channels, loop=False, events=None):
    curves = []
    for (path, prop), rest in REST.items():
        keys = channels.get((path, prop), [[0, rest]])
        curves.append({"path": path, "property": prop, "keys": [[r(t), [r(v) for v in value]] for t, value in keys]})
    c = {"length": length, "loop": loop, "curves": curves}
    if events:
        c["events"] = [{"normalizedTime": 1, "method": e} for e in events]
    return c


def jump_arc(steps=8):
    """The model's rise and fall: a parabola JUMP_HEIGHT high over the clip."""
    keys = []
    for i in range(steps + 1):
        s = i / steps
        keys.append([JUMP_LENGTH * s, [0, JUMP_HEIGHT * 4 * s * (1 - s), 0]])
    return keys


def arms(left_z, right_z, times):
    """Arms from rest out to a pose and back over the given (start, out, hold, end) times."""
    t0, t1, t2, t3 = times
    return {
        ("Figure/ArmL", "rotation"): [[t0, [0, 0, -ARM_REST]], [t1, [0, 0, left_z]], [t2, [0, 0, left_z]],
                                      [t3, [0, 0, -ARM_REST]]],
        ("Figure/ArmR", "rotation"): [[t0, [0, 0, ARM_REST]], [t1, [0, 0, right_z]], [t2, [0, 0, right_z]],
                                      [t3, [0, 0, ARM_REST]]],
    }


def tuck(depth, times):
    t0, t1, t2, t3 = times
    return {("Figure", "scale"): [[t0, [1, 1, 1]], [t1, [1, depth, 1]], [t2, [1, depth, 1]], [t3, [1, 1, 1]]]}


def controller():
    L = JUMP_LENGTH
    air = (0.0, 0.15, 0.6, L)
    lean_angle, lean_board = 12.0, 5.0
    clips = {
        "Idle": clip(1.6, {
            ("Figure", "rotation"): [[0, [0, 0, 0]], [0.4, [0, 0, 2.5]], [0.8, [0, 0, 0]], [1.2, [0, 0, -2.5]],
                                     [1.6, [0, 0, 0]]],
            ("Figure", "position"): [[0, [0, FEET, 0]], [0.4, [0, FEET - 0.012, 0]], [0.8, [0, FEET, 0]],
                                     [1.2, [0, FEET - 0.012, 0]], [1.6, [0, FEET, 0]]],
            ("Figure/ArmL", "rotation"): [[0, [0, 0, -ARM_REST]], [0.8, [6, 0, -ARM_REST - 3]],
                                          [1.6, [0, 0, -ARM_REST]]],
            ("Figure/ArmR", "rotation"): [[0, [0, 0, ARM_REST]], [0.8, [-6, 0, ARM_REST + 3]],
                                          [1.6, [0, 0, ARM_REST]]],
        }, loop=True),
    }
    # The lean follows the steering: into the turn (a roll toward the side it steers to), arms out.
    for name, side in (("Right", 1), ("Left", -1)):
        lean = {
            ("Figure", "rotation"): [[0, [0, 0, 0]], [0.15, [0, 0, -lean_angle * side]]],
            ("Board", "rotation"): [[0, [0, 0, 0]], [0.15, [0, 0, -lean_board * side]]],
            ("Figure/ArmL", "rotation"): [[0, [0, 0, -ARM_REST]], [0.15, [0, 0, -ARM_REST - 18 * (side > 0)]]],
            ("Figure/ArmR", "rotation"): [[0, [0, 0, ARM_REST]], [0.15, [0, 0, ARM_REST + 18 * (side < 0)]]],
        }
        clips["Lean" + name] = clip(0.15, lean)
        clips["Unlean" + name] = clip(0.15, {k: [[0, v[-1][1]], [0.15, v[0][1]]] for k, v in lean.items()})

    arc = {("", "position"): jump_arc()}
    # Kickflip: the board turns over once under the feet.
    clips["Kickflip"] = clip(L, {**arc, **tuck(0.85, (0.0, 0.1, 0.5, 0.7)), **arms(-55, 55, air),
                                 ("Board", "rotation"): [[0, [0, 0, 0]], [0.12, [0, 0, 0]], [0.5, [0, 0, 360]]],
                                 ("Board", "position"): [[0, [0, 0, 0]], [0.2, [0, 0.12, 0]], [0.5, [0, 0, 0]]]},
                             events=["JumpEnd"])
    # Ollie: the tail snaps, the nose rises, the knees come up.
    clips["Ollie"] = clip(L, {**arc, **tuck(0.78, (0.05, 0.25, 0.45, 0.7)), **arms(-35, 35, air),
                              ("Board", "rotation"): [[0, [0, 0, 0]], [0.08, [-25, 0, 0]], [0.3, [8, 0, 0]],
                                                      [0.45, [0, 0, 0]]],
                              ("Board", "position"): [[0, [0, 0, 0]], [0.25, [0, 0.2, 0]], [0.5, [0, 0, 0]]]},
                          events=["JumpEnd"])
    # Spin: skater and board turn a full circle together.
    clips["Spin"] = clip(L, {**arc, **arms(-70, 70, air),
                             ("", "rotation"): [[0, [0, 0, 0]], [0.1, [0, 0, 0]], [0.65, [0, 360, 0]]]},
                         events=["JumpEnd"])
    # Grab: a deep tuck, one hand down at the board, the board tilted.
    clips["Grab"] = clip(L, {**arc, **tuck(0.68, (0.05, 0.25, 0.55, 0.72)),
                             ("Figure/ArmL", "rotation"): [[0, [0, 0, -ARM_REST]], [0.2, [0, 0, -75]],
                                                           [0.55, [0, 0, -75]], [0.72, [0, 0, -ARM_REST]]],
                             ("Figure/ArmR", "rotation"): [[0, [0, 0, ARM_REST]], [0.2, [-30, 0, 4]],
                                                           [0.55, [-30, 0, 4]], [0.72, [0, 0, ARM_REST]]],
                             ("Figure", "rotation"): [[0, [0, 0, 0]], [0.25, [0, 0, -10]], [0.55, [0, 0, -10]],
                                                      [0.72, [0, 0, 0]]],
                             ("Board", "rotation"): [[0, [0, 0, 0]], [0.25, [0, 0, -18]], [0.55, [0, 0, -18]],
                                                     [0.72, [0, 0, 0]]]},
                         events=["JumpEnd"])
    # Duck: down to half height, arms out for balance; the trigger volume drops with the figure.
    C = CROUCH_LENGTH
    hold = (0.0, 0.1, 0.72, C)
    clips["Crouch"] = clip(C, {**arms(-45, 45, hold),
                               ("Figure", "scale"): [[0, [1, 1, 1]], [0.1, [1.12, 0.5, 1.12]],
                                                     [0.72, [1.12, 0.5, 1.12]], [C, [1, 1, 1]]],
                               ("Collider", "position"): [[0, [0, COLLIDER_Y, 0]], [0.06, [0, COLLIDER_DUCK_Y, 0]],
                                                          [0.78, [0, COLLIDER_DUCK_Y, 0]], [C, [0, COLLIDER_Y, 0]]]},
                           events=["CrouchEnd"])
    # Front fall: the board stops dead against the obstacle and throws the skater off it: up and back
    # from the impact, tumbling over backwards with the arms flung out, down on its back on the street
    # short of the obstacle with a bounce; the board kicks out to the side, flipping, and skids away.
    clips["FallFront"] = clip(1.0, {
        ("Figure", "rotation"): [[0, [0, 0, 0]], [0.12, [-50, 0, 12]], [0.38, [-220, 0, 28]],
                                 [0.6, [-430, 0, 14]], [0.78, [-458, 0, 8]], [1.0, [-450, 0, 6]]],
        ("Figure", "position"): [[0, [0, FEET, 0]], [0.12, [0, 0.9, -0.3]], [0.32, [0, 1.4, -0.8]],
                                 [0.58, [0, 0.3, -1.25]], [0.7, [0, 0.48, -1.4]], [0.84, [0, 0.24, -1.5]],
                                 [1.0, [0, 0.22, -1.55]]],
        ("Figure/ArmL", "rotation"): [[0, [0, 0, -ARM_REST]], [0.15, [-160, 0, -70]], [0.45, [-60, 0, -130]],
                                      [0.8, [-150, 0, -30]]],
        ("Figure/ArmR", "rotation"): [[0, [0, 0, ARM_REST]], [0.15, [-160, 0, 70]], [0.45, [-60, 0, 130]],
                                      [0.8, [-150, 0, 30]]],
        ("Board", "position"): [[0, [0, 0, 0]], [0.22, [0.8, 0.75, -0.25]], [0.5, [1.6, 0, -0.7]],
                                [0.7, [1.9, 0.12, -0.9]], [1.0, [2.3, 0, -1.1]]],
        ("Board", "rotation"): [[0, [0, 0, 0]], [0.22, [0, 70, 200]], [0.5, [0, 140, 360]],
                                [0.7, [0, 150, 380]], [1.0, [0, 160, 360]]],
    })
    # Back fall: the board flies out forward, the skater lands on its back.
    clips["FallBack"] = clip(0.7, {
        ("Figure", "rotation"): [[0, [0, 0, 0]], [0.4, [-80, 0, 0]]],
        ("Figure", "position"): [[0, [0, FEET, 0]], [0.4, [0, 0.2, -0.3]]],
        ("Figure/ArmL", "rotation"): [[0, [0, 0, -ARM_REST]], [0.3, [0, 0, -80]]],
        ("Figure/ArmR", "rotation"): [[0, [0, 0, ARM_REST]], [0.3, [0, 0, 80]]],
        ("Board", "position"): [[0, [0, 0, 0]], [0.2, [0, 0.25, 1.0]], [0.7, [0, 0, 2.6]]],
        ("Board", "rotation"): [[0, [0, 0, 0]], [0.2, [-35, 0, 0]], [0.7, [0, 0, 0]]],
    })

    jumps = ["Kickflip", "Ollie", "Spin", "Grab"]  # triggers jump0 .. jump3
    states = {name: {"clip": name} for name in clips}
    transitions = [
        {"from": "any", "to": "FallFront", "trigger": "collisionFront"},
        {"from": "any", "to": "FallBack", "trigger": "collisionBack"},
        {"from": "any", "to": "Idle", "trigger": "idle", "canTransitionToSelf": True},
    ]
    transitions += [{"from": "any", "to": j, "trigger": f"jump{i}", "canTransitionToSelf": True}
                    for i, j in enumerate(jumps)]
    transitions.append({"from": "any", "to": "Crouch", "trigger": "crouch", "canTransitionToSelf": True})
    transitions += [{"from": j, "to": "Idle", "exitTime": 1} for j in jumps + ["Crouch"]]
    for name, side in (("Right", 1), ("Left", -1)):
        into = {"param": "velocityX", "greater": 0.5} if side > 0 else {"param": "velocityX", "less": -0.5}
        out = {"param": "velocityX", "less": 0.5} if side > 0 else {"param": "velocityX", "greater": -0.5}
        transitions += [
            {"from": "Idle", "to": "Lean" + name, "conditions": [into]},
            {"from": "Lean" + name, "to": "Unlean" + name, "conditions": [out]},
            {"from": "Unlean" + name, "to": "Lean" + name, "conditions": [into]},
            {"from": "Unlean" + name, "to": "Idle", "exitTime": 1},
        ]
    parameters = {"idle": "trigger", "velocityX": "float"}
    parameters.update({f"jump{i}": "trigger" for i in range(4)})
    parameters.update({"crouch": "trigger", "collisionFront": "trigger", "collisionBack": "trigger"})
    return {"parameters": parameters, "clips": clips, "states": states, "defaultState": "Idle",
            "transitions": transitions}


def compact(data, indent=0):
    """JSON with one object member or list entry a line, and short lists and leaf objects on one line."""
    pad = " " * indent
    if isinstance(data, dict) and any(isinstance(v, (dict, list)) and v for v in data.values()):
        items = [f'{pad} {json.dumps(k)}: {compact(v, indent + 1).lstrip()}' for k, v in data.items()]
        return pad + "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(data, list) and any(isinstance(v, dict) or (isinstance(v, list) and any(
            isinstance(w, list) for w in v)) for v in data):
        return pad + "[\n" + ",\n".join(compact(v, indent + 1) for v in data) + "\n" + pad + "]"
    return pad + json.dumps(data)


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = compact(data) + "\n"
    assert json.loads(text) == data
    path.write_text(text)


def main():
    assets = Path(sys.argv[1] if len(sys.argv) > 1 else "assets")
    for s in SKATERS:
        write(assets / "templates" / f"Skater{s['type']}.json", skater_template(s, f"Skater{s['type']}"))
    write(assets / "templates" / "SkaterBlocked.json", skater_template(BLOCKED, "SkaterBlocked"))
    write(assets / "templates" / "SkaterTutorial.json", skater_template(TUTORIAL, "SkaterTutorial", TUTORIAL_CLASSES))
    write(assets / "animations" / "Skater.json", controller())


if __name__ == "__main__":
    main()
