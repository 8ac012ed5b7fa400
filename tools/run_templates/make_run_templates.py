#!/usr/bin/env python3
"""Writes the run's street, obstacle, car and pickup templates into assets/templates/.

    python3 tools/run_templates/make_run_templates.py [assets/templates]

Every model is a tree of primitive shapes. The same script always writes the same files (the street
variety comes from fixed seeds), so the templates can be regenerated after a change of style.

Heights the obstacles are built around (the skater's trigger volume, standing on the street):
  standing 0.2 .. 1.6, ducking up to about 0.8, jumping lifted by up to 1.2 (0.2 + lift .. 1.6 + lift).
  - a jump barrier is 0.6 high: a jump clears it during most of its arc;
  - a duck bar's lowest edge is 1.15 and its sign reaches 2.6: only a duck passes;
  - anything to steer around is at least 1.7 high: neither jump nor duck passes.
The skater is held within x = -3 .. 3 (half the street width); lanes lie at x = -2, 0, 2.
"""
import json
import os
import random
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../assets/templates")

# A power-up left this far behind the skater rests (no spin, no contacts) until the next run: the
# camera stands at most 7.5 behind the skater and looks ahead, so it is out of sight by then.
POWER_UP_REST_BEHIND = 12

# Palette.
ASPHALT = "#3A3F4B"
LANE_LINE = "#F2F2EE"
KERB = "#C9CDD3"
SIDEWALK = "#BBB0A5"
BUILDINGS = ["#D9735B", "#8FD3B6", "#E8C98F", "#B8A1D9", "#F3E38C"]
WINDOW = "#D8ECFF"
WINDOW_GLOW = [0.30, 0.36, 0.45]
TRUNK = "#7A5236"
CROWN = ["#5DB075", "#4E9F68", "#6CC08A"]
POLE = "#5B6270"
LAMP = "#FFF2C0"
LAMP_GLOW = [0.9, 0.8, 0.5]
YELLOW, BLACK = "#F5C518", "#22252B"
RED, WHITE = "#E3342F", "#F4F4F4"
WOOD, WOOD_DARK = "#B9804A", "#8A5A31"
DUMPSTER, DUMPSTER_LID = "#2F7D5B", "#245F46"
ORANGE, ORANGE_BAND = "#F28C28", "#FFFFFF"
# Hard obstacles: the same shapes in deeper, more intense tones.
HARD_YELLOW, HARD_BLACK = "#E0A800", "#15171B"
HARD_RED, HARD_WHITE = "#A8201C", "#E6E6E6"
HARD_WOOD, HARD_WOOD_DARK = "#7E4E25", "#5A3516"
HARD_METAL, HARD_METAL_DARK = "#4A3B5C", "#33283F"
HARD_ORANGE = "#C8560F"


def mesh(shape, size, color, emission=None, **extra):
    c = {"type": "MeshRenderer", "mesh": shape, "size": [round(v, 3) for v in size], "color": color}
    if emission:
        c["emission"] = emission
    c.update(extra)
    return c


def part(name, layer, position, components, rotation=None, tag=None, children=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    o["layer"] = layer
    o["position"] = [round(v, 3) for v in position]
    if rotation:
        o["rotation"] = rotation
    o["components"] = components
    if children:
        o["children"] = children
    return o


def write(name, root):
    path = os.path.join(OUT, name + ".json")
    children = root.pop("children", [])
    head = json.dumps(root)[:-1]
    lines = [head + ',\n  "children": [']
    lines.append(",\n".join("    " + json.dumps(c) for c in children))
    lines.append("  ]\n}\n")
    with open(path, "w") as f:
        f.write("\n".join(lines))


# ---------------------------------------------------------------------------------------------- street

# The street reaches at least one segment beyond the skater, and a segment goes once its start lies
# 100 behind the skater, so a segment of length L leaves 100 - L of street behind the skater. 90 keeps
# 10 units behind (every camera view looks at the street from at most 7.5 behind the skater, and down
# onto it from there) and 90 ahead, as far as the fog lets anyone see.
SEGMENT_LENGTH = 90.0


def street_base(L):
    s = "Street"
    kids = [
        part("Asphalt", s, [0, -0.05, L / 2], [mesh("box", [6.6, 0.1, L], ASPHALT)]),
        part("KerbLeft", s, [-3.4, 0.07, L / 2], [mesh("box", [0.3, 0.16, L], KERB)]),
        part("KerbRight", s, [3.4, 0.07, L / 2], [mesh("box", [0.3, 0.16, L], KERB)]),
        part("SidewalkLeft", s, [-5.3, 0.06, L / 2], [mesh("box", [3.5, 0.14, L], SIDEWALK)]),
        part("SidewalkRight", s, [5.3, 0.06, L / 2], [mesh("box", [3.5, 0.14, L], SIDEWALK)]),
    ]
    z = 1.5
    i = 0
    while z < L:
        for side, x in (("L", -1.0), ("R", 1.0)):
            kids.append(part(f"Dash{side}{i}", s, [x, 0.006, z], [mesh("box", [0.12, 0.012, 2.6], LANE_LINE)]))
        z += 6.0
        i += 1
    return kids


def lamp(name, x, z):
    s = "Street"
    inward = -1.0 if x > 0 else 1.0
    return [
        part(name + "Pole", s, [x, 2.15, z], [mesh("cylinder", [0.14, 4.0, 0.14], POLE, segments=6)]),
        part(name + "Arm", s, [x + inward * 0.45, 4.1, z], [mesh("box", [0.9, 0.08, 0.08], POLE)]),
        part(name + "Head", s, [x + inward * 0.85, 4.02, z], [mesh("box", [0.45, 0.14, 0.3], LAMP, LAMP_GLOW)]),
    ]


def tree(name, x, z, rnd):
    s = "Street"
    h = rnd.uniform(1.4, 2.0)
    d = rnd.uniform(1.6, 2.3)
    return [
        part(name + "Trunk", s, [x, 0.13 + h / 2, z], [mesh("cylinder", [0.26, h, 0.26], TRUNK, segments=6)]),
        part(name + "Crown", s, [x, 0.13 + h + d * 0.4, z],
             [mesh("sphere", [d, d * 0.9, d], rnd.choice(CROWN), segments=1)]),
    ]


def building(name, side, z0, width, height, color, rnd):
    """A block with a darker roof cap and rows of glowing windows on its street face."""
    s = "Street"
    depth = 6.0
    face = 7.2 * side  # street-facing wall
    cx = face + side * depth / 2
    kids = [
        part(name, s, [cx, height / 2, z0 + width / 2], [mesh("box", [depth, height, width], color)]),
        part(name + "Roof", s, [cx, height + 0.15, z0 + width / 2],
             [mesh("box", [depth + 0.3, 0.3, width + 0.3], "#6E6470")]),
    ]
    columns = max(1, min(3, int(width // 3.2)))
    rows = max(1, min(4, int((height - 1.5) // 2.6)))
    for r in range(rows):
        for c in range(columns):
            wz = z0 + width * (c + 1) / (columns + 1)
            wy = 2.2 + r * 2.6
            kids.append(part(f"{name}Win{r}{c}", s, [face - side * 0.03, wy, wz],
                             [mesh("box", [0.06, 1.2, 1.0], WINDOW, WINDOW_GLOW)]))
    return kids


def street_side(prefix, side, L, rnd, min_h, max_h, park=False):
    kids = []
    z = 0.0
    b = 0
    while z < L - 4:
        width = min(rnd.uniform(9.0, 14.0), L - z)
        if park:
            # A low hedge and a row of trees instead of buildings.
            kids.append(part(f"{prefix}Hedge{b}", "Street", [side * 8.5, 0.5, z + width / 2],
                             [mesh("box", [2.4, 1.0, width - 0.6], "#4E9F68")]))
            for k in range(2):
                kids += tree(f"{prefix}ParkTree{b}{k}", side * (9.5 + 2.5 * k), z + width * (0.3 + 0.4 * k), rnd)
        else:
            kids += building(f"{prefix}House{b}", side, z, width - 0.6, rnd.uniform(min_h, max_h),
                             BUILDINGS[rnd.randrange(len(BUILDINGS))], rnd)
        z += width
        b += 1
    for k, lz in enumerate(range(10, int(L), 25)):
        kids += lamp(f"{prefix}Lamp{k}", side * 3.9, float(lz))
    if not park:
        for k in range(rnd.randint(1, 2)):
            kids += tree(f"{prefix}Tree{k}", side * 6.0, rnd.uniform(5, L - 5), rnd)
    return kids


def street(name, seed, left, right):
    rnd = random.Random(seed)
    L = SEGMENT_LENGTH
    kids = street_base(L)
    kids += street_side("L", -1.0, L, rnd, *left)
    kids += street_side("R", 1.0, L, rnd, *right)
    kids.append({"name": "Limit", "layer": "Street", "position": [0, 0, L]})
    write(name, {"name": name, "layer": "Street", "children": kids})


def streets():
    street("StreetStraight", 11, (6, 14, False), (5, 12, False))
    street("StreetPark", 23, (4, 9, True), (7, 16, False))
    street("StreetTall", 37, (10, 18, False), (9, 17, False))


# -------------------------------------------------------------------------------------------- obstacles

OB = "Obstacle"
CLEARANCE = "Clearance"  # space kept free of power-ups (see duck_bar)
FRONT = "Obstacle"  # the skater trips and falls forwards
BACK = "CollisionBack"  # the skater is stopped and falls backwards


def box_collider(size, center):
    return {"type": "BoxCollider", "size": [round(v, 3) for v in size], "center": [round(v, 3) for v in center]}


def stripes(prefix, x0, x1, y, h, depth, a, b, count):
    """Alternating boxes from x0 to x1: the barrier stripes."""
    w = (x1 - x0) / count
    return [part(f"{prefix}{i}", OB, [x0 + w * (i + 0.5), y, 0], [mesh("box", [w, h, depth], a if i % 2 == 0 else b)])
            for i in range(count)]


def jump_barrier(prefix, x0, x1, tag, a, b):
    """A knee-high striped rail on feet; its collider is 0.6 high."""
    width = x1 - x0
    kids = [part(prefix + "Block", OB, [(x0 + x1) / 2, 0, 0], [box_collider([width, 0.6, 0.35], [0, 0.3, 0])], tag=tag)]
    kids += stripes(prefix + "Stripe", x0, x1, 0.45, 0.3, 0.2, a, b, max(4, int(round(width / 0.45))))
    for i, fx in enumerate((x0 + 0.2, x1 - 0.2)):
        kids.append(part(f"{prefix}Foot{i}", OB, [fx, 0.15, 0], [mesh("box", [0.12, 0.3, 0.12], b)]))
        kids.append(part(f"{prefix}Base{i}", OB, [fx, 0.03, 0], [mesh("box", [0.3, 0.06, 0.5], b)]))
    return kids


def duck_bar(prefix, x0, x1, tag, red, white, post_left=True, post_right=True):
    """A striped bar with a sign above it on two posts: clear below 1.15, closed up to 2.6."""
    width = x1 - x0
    cx = (x0 + x1) / 2
    kids = [part(prefix + "Sign", OB, [cx, 0, 0], [box_collider([width, 1.45, 0.3], [0, 1.875, 0])], tag=tag)]
    # The open space under the bar, marked for the power-up spawner alone: its free-spot ray runs below
    # the bar (at 0.35) and would otherwise lay a power-up into it. No one else looks at this layer.
    kids.append(part(prefix + "Clearance", CLEARANCE, [cx, 0, 0],
                     [dict(box_collider([width, 1.15, 0.3], [0, 0.575, 0]), isTrigger=True)]))
    kids += stripes(prefix + "Stripe", x0, x1, 1.375, 0.45, 0.25, red, white, max(6, int(round(width / 0.6))))
    kids.append(part(prefix + "Board", OB, [cx, 2.1, 0], [mesh("box", [width, 1.0, 0.2], red)]))
    kids.append(part(prefix + "BoardBand", OB, [cx, 2.1, -0.11], [mesh("box", [width * 0.8, 0.3, 0.02], white)]))
    for i, (px, on) in enumerate(((x0 - 0.12, post_left), (x1 + 0.12, post_right))):
        if on:
            kids.append(part(f"{prefix}Post{i}", OB, [px, 1.3, 0], [mesh("box", [0.2, 2.6, 0.2], "#9AA0A8")],
                             tag=tag))
    return kids


def crates(prefix, x, tag, wood, dark, width=1.9):
    """A stack of crates in one lane, 2.3 high."""
    kids = [part(prefix + "Stack", OB, [x, 0, 0], [box_collider([width, 2.3, 1.6], [0, 1.15, 0])], tag=tag)]
    kids.append(part(prefix + "Low", OB, [x, 0.6, 0], [mesh("box", [width, 1.2, 1.6], wood)]))
    kids.append(part(prefix + "High", OB, [x + 0.15, 1.75, 0.05], [mesh("box", [width * 0.7, 1.1, 1.3], wood)]))
    for i, y in enumerate((0.35, 0.85, 1.5, 2.0)):
        w = width if y < 1.2 else width * 0.7
        kids.append(part(f"{prefix}Slat{i}", OB, [x + (0 if y < 1.2 else 0.15), y, -0.81 if y < 1.2 else -0.61],
                         [mesh("box", [w + 0.02, 0.12, 0.04], dark)]))
    return kids


def dumpster(prefix, x, tag, body, lid, width=1.9):
    """A skip on wheels with its lid up, 1.9 high."""
    kids = [part(prefix + "Bin", OB, [x, 0, 0], [box_collider([width, 1.9, 1.4], [0, 0.95, 0])], tag=tag)]
    kids.append(part(prefix + "Body", OB, [x, 0.85, 0], [mesh("box", [width, 1.3, 1.4], body)]))
    kids.append(part(prefix + "Lid", OB, [x, 1.62, 0.45], [mesh("box", [width + 0.05, 0.1, 0.9], lid)],
                     rotation=[-40, 0, 0]))
    kids.append(part(prefix + "Rim", OB, [x, 1.52, 0], [mesh("box", [width + 0.08, 0.1, 1.48], lid)]))
    for i, (wx, wz) in enumerate(((-0.7, -0.5), (0.7, -0.5), (-0.7, 0.5), (0.7, 0.5))):
        kids.append(part(f"{prefix}Wheel{i}", OB, [x + wx * width / 1.9, 0.1, wz],
                         [mesh("cylinder", [0.2, 0.12, 0.2], BLACK, segments=8)], rotation=[0, 0, 90]))
    return kids


def barrel_cart(prefix, x, barrel, width=1.9):
    """A cart loaded with barrels, 1.9 high; it rolls when its controller drives it."""
    kids = [part(prefix + "Cart", OB, [x, 0.55, 0], [mesh("box", [width, 0.3, 2.0], "#6B4A2E")])]
    for i, (bx, bz) in enumerate(((-0.45, -0.5), (0.45, -0.5), (0.0, 0.5))):
        kids.append(part(f"{prefix}Barrel{i}", OB, [x + bx, 1.2, bz],
                         [mesh("cylinder", [0.8, 1.0, 0.8], barrel, segments=10)]))
        kids.append(part(f"{prefix}Band{i}", OB, [x + bx, 1.3, bz],
                         [mesh("cylinder", [0.83, 0.14, 0.83], ORANGE_BAND, segments=10)]))
    for i, (wx, wz) in enumerate(((-0.8, -0.7), (0.8, -0.7), (-0.8, 0.7), (0.8, 0.7))):
        kids.append(part(f"{prefix}Wheel{i}", OB, [x + wx * width / 1.9, 0.22, wz],
                         [mesh("cylinder", [0.44, 0.16, 0.44], BLACK, segments=8)], rotation=[0, 0, 90]))
    return kids


def obstacle(name, kids, tag):
    write(name, {"name": name, "tag": tag, "layer": OB, "children": kids})


def rolling(name, carts, tag):
    """Carts that roll toward the skater: one dynamic body without gravity, its colliders on the root."""
    colliders = [box_collider([1.9, 1.9, 2.0], [x, 0.95, 0]) for x, _ in carts]
    kids = []
    for i, (x, colour) in enumerate(carts):
        kids += barrel_cart(f"C{i}", x, colour)
    root = {"name": name, "tag": tag, "layer": OB,
            "components": [{"type": "Rigidbody", "mass": 200, "useGravity": False, "freezeRotationX": True,
                            "freezeRotationY": True, "freezeRotationZ": True}] + colliders +
                          [{"type": "CarBarricadeController"}],
            "children": kids}
    write(name, root)


LANES = {"Left": -2.0, "Centre": 0.0, "Right": 2.0}


def obstacles():
    # Jump over: one lane (or steer past it), or the whole street (only a jump passes).
    for lane, x in LANES.items():
        obstacle("ObstacleBarrier" + lane, jump_barrier("B", x - 0.95, x + 0.95, FRONT, YELLOW, BLACK), FRONT)
    obstacle("ObstacleBarrierWide", jump_barrier("B", -3.6, 3.6, FRONT, YELLOW, BLACK), FRONT)
    # Duck under: across the whole street, the posts beyond its edges.
    obstacle("ObstacleDuckBar", duck_bar("D", -3.6, 3.6, BACK, RED, WHITE), BACK)
    # Steer around.
    obstacle("ObstacleCratesLeft", crates("K", -2.0, BACK, WOOD, WOOD_DARK), BACK)
    obstacle("ObstacleCratesRight", crates("K", 2.0, BACK, WOOD, WOOD_DARK), BACK)
    obstacle("ObstacleDumpsterCentre", dumpster("U", 0.0, BACK, DUMPSTER, DUMPSTER_LID), BACK)
    # Rolling toward the skater.
    rolling("ObstacleBarrelsCentre", [(0.0, ORANGE)], BACK)
    rolling("ObstacleBarrelsLeft", [(-2.0, ORANGE)], BACK)

    # Hard: two lanes closed, always one way through (a free lane, a jump or a duck).
    obstacle("HardCratesLeftCentre", crates("K", -2.35, BACK, HARD_WOOD, HARD_WOOD_DARK, 2.5) +
             crates("M", -0.1, BACK, HARD_WOOD, HARD_WOOD_DARK, 2.0), BACK)
    obstacle("HardCratesCentreRight", crates("K", 2.35, BACK, HARD_WOOD, HARD_WOOD_DARK, 2.5) +
             crates("M", 0.1, BACK, HARD_WOOD, HARD_WOOD_DARK, 2.0), BACK)
    obstacle("HardDumpstersSides", dumpster("U", -2.3, BACK, HARD_METAL, HARD_METAL_DARK, 2.5) +
             dumpster("V", 2.3, BACK, HARD_METAL, HARD_METAL_DARK, 2.5), BACK)
    obstacle("HardBarrierAndCrates", jump_barrier("B", -3.6, 0.95, FRONT, HARD_YELLOW, HARD_BLACK) +
             crates("K", 2.35, BACK, HARD_WOOD, HARD_WOOD_DARK, 2.5), FRONT)
    obstacle("HardDuckBarAndBin", dumpster("U", -2.3, BACK, HARD_METAL, HARD_METAL_DARK, 2.5) +
             duck_bar("D", -0.95, 3.6, BACK, HARD_RED, HARD_WHITE, post_left=False), BACK)
    rolling("HardBarrelsSides", [(-2.0, HARD_ORANGE), (2.0, HARD_ORANGE)], BACK)

    # The tutorial's lessons: a jump across the whole street and a duck across the whole street.
    obstacle("ObstacleToJump", jump_barrier("B", -3.6, 3.6, BACK, YELLOW, BLACK), BACK)
    obstacle("ObstacleToDuck", duck_bar("D", -3.6, 3.6, BACK, RED, WHITE), BACK)


# ------------------------------------------------------------------------------------------------ cars

CAR = "Car"
CARS = {"CarRed": "#E3342F", "CarBlue": "#3490DC", "CarYellow": "#F6C343", "CarGreen": "#38C172"}
GLASS = "#2B3A55"
TYRE = "#1E2126"
HEADLIGHT = "#FFF6D8"
HEADLIGHT_GLOW = [1.0, 0.95, 0.7]


def car(name, colour, taxi=False):
    """A boxy car whose front (headlights) faces -z, toward the skater it drives at."""
    kids = [
        part("Body", CAR, [0, 0.62, 0], [mesh("box", [1.7, 0.62, 3.8], colour)]),
        part("Cabin", CAR, [0, 1.19, 0.3], [mesh("box", [1.5, 0.52, 2.0], colour)]),
        part("Windscreen", CAR, [0, 1.17, -0.71], [mesh("box", [1.36, 0.4, 0.04], GLASS)]),
        part("SideWindows", CAR, [0, 1.17, 0.3], [mesh("box", [1.53, 0.36, 1.7], GLASS)]),
        part("Bumper", CAR, [0, 0.38, -1.92], [mesh("box", [1.74, 0.18, 0.08], "#3C4048")]),
        part("HeadlightL", CAR, [-0.56, 0.72, -1.91], [mesh("box", [0.36, 0.16, 0.04], HEADLIGHT, HEADLIGHT_GLOW)]),
        part("HeadlightR", CAR, [0.56, 0.72, -1.91], [mesh("box", [0.36, 0.16, 0.04], HEADLIGHT, HEADLIGHT_GLOW)]),
        part("TailL", CAR, [-0.6, 0.72, 1.91], [mesh("box", [0.3, 0.14, 0.04], "#B0201C", [0.5, 0.05, 0.05])]),
        part("TailR", CAR, [0.6, 0.72, 1.91], [mesh("box", [0.3, 0.14, 0.04], "#B0201C", [0.5, 0.05, 0.05])]),
    ]
    for i, (wx, wz) in enumerate(((-0.82, -1.25), (0.82, -1.25), (-0.82, 1.25), (0.82, 1.25))):
        kids.append(part(f"Wheel{i}", CAR, [wx, 0.33, wz], [mesh("cylinder", [0.66, 0.3, 0.66], TYRE, segments=10)],
                         rotation=[0, 0, 90]))
    if taxi:
        kids.append(part("TaxiSign", CAR, [0, 1.55, 0.3], [mesh("box", [0.6, 0.2, 0.3], "#FFFFFF", [0.4, 0.4, 0.3])]))
    root = {"name": name, "tag": CAR, "layer": CAR,
            "components": [{"type": "Rigidbody", "mass": 1200, "useGravity": False, "freezeRotationX": True,
                            "freezeRotationY": True, "freezeRotationZ": True},
                           {"type": "BoxCollider", "size": [1.7, 1.5, 3.8], "center": [0, 0.8, 0]},
                           {"type": "CarController"}],
            "children": kids}
    write(name, root)


def cars():
    for name, colour in CARS.items():
        car(name, colour, taxi=(name == "CarYellow"))


# --------------------------------------------------------------------------------------------- pickups

PU = "Pickup"


def pickups():
    write("Coin", {"name": "Coin", "tag": "Coin", "layer": PU,
                   "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.45},
                                  {"type": "CoinController"}],
                   "children": [
                       part("Disc", PU, [0, 0, 0], [mesh("cylinder", [0.7, 0.16, 0.7], "#FFC83D", [0.18, 0.12, 0.0],
                                                         segments=16)], rotation=[90, 0, 0]),
                       part("Rim", PU, [0, 0, 0], [mesh("torus", [0.76, 0.1, 0.76], "#FFE89A", [0.25, 0.2, 0.05],
                                                        segments=16)], rotation=[90, 0, 0]),
                       part("Face", PU, [0, 0, 0], [mesh("cylinder", [0.4, 0.2, 0.4], "#F2AE1C", segments=16)],
                            rotation=[90, 0, 0]),
                   ]})
    silver = "#DDE2E8"
    write("Iman", {"name": "Iman", "tag": "Iman", "layer": PU,
                   "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.5},
                                  {"type": "PowerUpController", "_restBehind": POWER_UP_REST_BEHIND}],
                   "children": [
                       part("ArmL", PU, [-0.27, 0.05, 0], [mesh("box", [0.22, 0.5, 0.22], RED)]),
                       part("ArmR", PU, [0.27, 0.05, 0], [mesh("box", [0.22, 0.5, 0.22], RED)]),
                       part("Bend", PU, [0, -0.26, 0], [mesh("box", [0.76, 0.22, 0.22], RED)]),
                       part("CornerL", PU, [-0.27, -0.2, 0], [mesh("cylinder", [0.3, 0.22, 0.3], RED, segments=8)],
                            rotation=[90, 0, 0]),
                       part("CornerR", PU, [0.27, -0.2, 0], [mesh("cylinder", [0.3, 0.22, 0.3], RED, segments=8)],
                            rotation=[90, 0, 0]),
                       part("TipL", PU, [-0.27, 0.39, 0], [mesh("box", [0.23, 0.18, 0.23], silver, [0.2, 0.2, 0.22])]),
                       part("TipR", PU, [0.27, 0.39, 0], [mesh("box", [0.23, 0.18, 0.23], silver, [0.2, 0.2, 0.22])]),
                   ]})
    label = {"type": "TextLabel", "text": "x2", "size": 0.55, "color": [1, 1, 1, 1],
             "outlineColor": [0.08, 0.3, 0.15, 1]}
    write("Multiplicador", {"name": "Multiplicador", "tag": "Multiplicador", "layer": PU,
                            "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.5},
                                           {"type": "PowerUpController", "_restBehind": POWER_UP_REST_BEHIND}],
                            "children": [
                                part("Badge", PU, [0, 0, 0], [mesh("cylinder", [0.85, 0.16, 0.85], "#38C172",
                                                                   [0.05, 0.15, 0.07], segments=16)],
                                     rotation=[90, 0, 0]),
                                part("Rim", PU, [0, 0, 0], [mesh("torus", [0.9, 0.1, 0.9], WHITE, segments=16)],
                                     rotation=[90, 0, 0]),
                                part("LabelFront", PU, [0, 0.02, -0.1], [label]),
                                part("LabelBack", PU, [0, 0.02, 0.1], [label], rotation=[0, 180, 0]),
                            ]})


# --------------------------------------------------------------------------------------------- effects

FX = "Default"  # seen by the run's camera; no effect has a collider


def burst(name, pieces, speed, rise, gravity, spread, lifetime, spin=360):
    """A root whose children fly apart (EffectBurst): `pieces` is a list of (shape, size, colour, emission)."""
    kids = [part("Piece%d" % i, FX, [0, 0, 0], [mesh(shape, size, colour, emission)])
            for i, (shape, size, colour, emission) in enumerate(pieces)]
    write(name, {"name": name, "layer": FX,
                 "components": [{"type": "EffectBurst", "_speed": speed, "_rise": rise, "_gravity": gravity,
                                 "_spread": spread, "_lifetime": lifetime, "_spinSpeed": spin}],
                 "children": kids})


def effects():
    gold, pale, white = "#FFC83D", "#FFF1B8", "#FFFFFF"
    glow = [0.55, 0.45, 0.15]
    # A coin: a ring of bright flecks thrown up and out, gone in under half a second.
    burst("CoinSparkle", [("box", [0.15, 0.15, 0.15], (gold, pale, white)[i % 3], glow) for i in range(12)],
          speed=3.5, rise=3.0, gravity=6.0, spread=1.0, lifetime=0.45, spin=540)
    # A power-up: more and larger pieces in its own colours, higher and longer.
    burst("MagnetBurst", [("box", [0.16, 0.16, 0.16], (RED, "#DDE2E8", white)[i % 3], [0.35, 0.12, 0.1])
                          for i in range(16)], speed=4.5, rise=2.5, gravity=5.0, spread=1.0, lifetime=0.6, spin=480)
    burst("MultiplierBurst", [("box", [0.16, 0.16, 0.16], ("#38C172", white, gold)[i % 3], [0.1, 0.35, 0.15])
                              for i in range(16)], speed=4.5, rise=2.5, gravity=5.0, spread=1.0, lifetime=0.6,
          spin=480)
    # A crash: chunks of street and board flung up from the impact, heavy, falling back.
    crash = []
    for i in range(14):
        shape = ("box", "sphere")[i % 2]
        size = [0.22 - 0.01 * (i % 5)] * 3
        colour = (YELLOW, WHITE, "#9AA0A6", ORANGE, "#FFE08A")[i % 5]
        crash.append((shape, size, colour, [0.3, 0.25, 0.15] if i % 5 == 4 else None))
    burst("CrashBurst", crash, speed=6.5, rise=3.0, gravity=14.0, spread=0.9, lifetime=0.75, spin=720)
    # The white of the impact over the whole screen, gone in a quarter of a second (FadeAway). It lies
    # in front of the HUD, as large as the tallest and widest screens need.
    write("CrashFlash", {"name": "CrashFlash", "layer": "UI", "position": [0, 0, -6],
                         "components": [{"type": "MeshRenderer", "mesh": "quad", "size": [16, 30, 1],
                                         "color": "#FFF6E0B4"},
                                        {"type": "FadeAway", "_seconds": 0.22}]})


if __name__ == "__main__":
    streets()
    obstacles()
    cars()
    pickups()
    effects()
