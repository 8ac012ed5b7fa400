# Building blocks for the menu GUI templates (primitives on the UI layer).
import json, math

GREEN = "#38C172"; BLUE = "#3490DC"; RED = "#E3342F"; DARK = "#1B1B2A"; WHITE = "#FFFFFF"
GOLD = "#FFC83D"; GOLD_RIM = "#FFE08A"; SHADOW = "#00000055"

def r(v):
    return [round(x, 4) for x in v]

def obj(name, pos=(0, 0, 0), comps=None, children=None, rot=None, active=True):
    o = {"name": name, "layer": "UI", "position": r(pos)}
    if rot: o["rotation"] = r(rot)
    if not active: o["active"] = False
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o

def mesh(kind, size, color, segments=None):
    m = {"type": "MeshRenderer", "mesh": kind, "size": r(size), "color": color}
    if segments: m["segments"] = segments
    return m

def shape(name, kind, pos, size, color, segments=None, rot=None, active=True):
    return obj(name, pos, [mesh(kind, size, color, segments)], rot=rot, active=active)

def label(name, text, pos, size, align=None, color=WHITE):
    c = {"type": "TextLabel", "text": text, "size": size, "color": color, "outlineColor": DARK}
    if align: c["alignment"] = align
    return obj(name, pos, [c])

def collider(w, h):
    return {"type": "BoxCollider", "isTrigger": True, "size": r([w, h, 0.2])}

def triangle(name, pos, w, h, color, angle=0):
    # a flattened four-sided cone, apex up before `angle` turns it
    return shape(name, "cone", pos, (w, h, 0.05), color, 4, rot=(0, 0, angle))

def pill_face(w, h, color, z=0.0, prefix=""):
    body = w - h
    return [shape(prefix + "Shadow", "quad", (0, -0.08, z + 0.05), (body, h, 1), SHADOW),
            shape(prefix + "ShadowL", "disc", (-body / 2, -0.08, z + 0.05), (h, h, 1), SHADOW, 32),
            shape(prefix + "ShadowR", "disc", (body / 2, -0.08, z + 0.05), (h, h, 1), SHADOW, 32),
            shape(prefix + "Face", "quad", (0, 0, z), (body, h, 1), color),
            shape(prefix + "EndL", "disc", (-body / 2, 0, z), (h, h, 1), color, 32),
            shape(prefix + "EndR", "disc", (body / 2, 0, z), (h, h, 1), color, 32)]

def pill(name, pos, w, h, color, children, comps=None, active=True):
    return obj(name, pos, [collider(w, h)] + (comps or []), pill_face(w, h, color) + children, active=active)

def round_button(name, pos, d, color, icon):
    return obj(name, pos, [collider(d, d)],
               [shape("Shadow", "disc", (0, -0.08, 0.05), (d, d, 1), SHADOW, 32),
                shape("Face", "disc", (0, 0, 0), (d, d, 1), color, 32)] + icon)

def coin(name, pos, d):
    return obj(name, pos, [mesh("disc", (d, d, 1), GOLD, 24)],
               [obj("Rim", (0, 0, -0.01), [mesh("torus", (d * 0.72, 0.05 * d / 0.4, d * 0.72), GOLD_RIM, 24)],
                    rot=(90, 0, 0))])

def speaker(k=1.0):
    return [obj("Speaker", (0, 0, -0.1), None, [
        shape("Box", "quad", (-0.2 * k, 0, 0), (0.22 * k, 0.3 * k, 1), WHITE),
        triangle("Horn", (-0.04 * k, 0, 0), 0.55 * k, 0.3 * k, WHITE, 90),
        shape("WaveNear", "quad", (0.2 * k, 0, 0), (0.06 * k, 0.2 * k, 1), WHITE),
        shape("WaveFar", "quad", (0.31 * k, 0, 0), (0.06 * k, 0.36 * k, 1), WHITE)]),
        shape("NoSound", "quad", (0, 0, -0.2), (0.126 * k, 0.9 * k, 1), RED, rot=(0, 0, 45))]

def gear(face):
    return [obj("Gear", (0, 0, -0.1), None,
                [obj("Ring", (0, 0, 0), [mesh("torus", (0.44, 0.12, 0.44), WHITE, 24)], rot=(90, 0, 0))] +
                [shape("Tooth%d" % i, "quad", (0, 0, 0.01), (0.12, 0.62, 1), WHITE, rot=(0, 0, 45 * i)) for i in range(4)] +
                [shape("Hub", "disc", (0, 0, -0.02), (0.22, 0.22, 1), face, 16)])]

def podium():
    return [obj("Podium", (0, -0.05, -0.1), None, [
        shape("Left", "quad", (-0.22, -0.05, 0), (0.18, 0.3, 1), WHITE),
        shape("Mid", "quad", (0, 0.03, 0), (0.18, 0.46, 1), GOLD),
        shape("Right", "quad", (0.22, -0.1, 0), (0.18, 0.2, 1), WHITE)])]

def star(color=GOLD, k=1.0):
    points = []
    for i in range(5):
        a = 90 + 72 * i
        x, y = math.cos(math.radians(a)) * 0.2 * k, math.sin(math.radians(a)) * 0.2 * k
        points.append(triangle("Point%d" % i, (x, y, 0), 0.2 * k, 0.24 * k, color, a - 90))
    return [obj("Star", (0, 0, -0.1), None, [shape("Core", "disc", (0, 0, -0.01), (0.3 * k, 0.3 * k, 1), color, 5,
                                                    rot=(0, 0, 18))] + points)]

def share():
    a, b, c = (-0.17, 0), (0.15, 0.17), (0.15, -0.17)
    def link(name, p, q):
        dx, dy = q[0] - p[0], q[1] - p[1]
        return shape(name, "quad", ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2, 0.01), (math.hypot(dx, dy), 0.07, 1), WHITE,
                     rot=(0, 0, math.degrees(math.atan2(dy, dx))))
    return [obj("Share", (0, 0, -0.1), None, [
        shape("Dot0", "disc", (a[0], a[1], 0), (0.17, 0.17, 1), WHITE, 16),
        shape("Dot1", "disc", (b[0], b[1], 0), (0.17, 0.17, 1), WHITE, 16),
        shape("Dot2", "disc", (c[0], c[1], 0), (0.17, 0.17, 1), WHITE, 16),
        link("LinkUp", a, b), link("LinkDown", a, c)])]

def arrow(direction, k=1.0):
    # direction +1 points right, -1 left
    return [obj("Arrow", (0, 0, -0.1), None, [
        triangle("Head", (0.1 * k * direction, 0, 0), 0.42 * k, 0.3 * k, WHITE, -90 * direction),
        shape("Shaft", "quad", (-0.12 * k * direction, 0, 0), (0.26 * k, 0.14 * k, 1), WHITE)])]

def chevron(direction, k=1.0):
    return [triangle("Chevron", (0.04 * direction * k, 0, -0.1), 0.5 * k, 0.4 * k, WHITE, -90 * direction)]

def play_icon(pos, k=1.0):
    return triangle("PlayIcon", pos, 0.5 * k, 0.44 * k, WHITE, -90)

def padlock(name, pos, k, body_color, active=True, children=()):
    return obj(name, pos, None, [
        obj("Shackle", (0, 0.28 * k, 0.02), [mesh("torus", (0.5 * k, 0.11 * k, 0.5 * k), "#C9CED6", 24)], rot=(90, 0, 0)),
        shape("Body", "quad", (0, -0.08 * k, 0), (0.72 * k, 0.56 * k, 1), body_color),
        shape("Keyhole", "disc", (0, -0.03 * k, -0.01), (0.14 * k, 0.14 * k, 1), DARK, 16),
        shape("KeySlot", "quad", (0, -0.14 * k, -0.01), (0.06 * k, 0.16 * k, 1), DARK)] + list(children), active=active)

def coin_stock(name_value, pos, ref_name="CoinStock"):
    # a dark rounded plate with a coin and the number, anchored at its left end
    return obj(ref_name, pos, None, pill_face(2.3, 0.8, "#2A2F3D", prefix="Plate") + [
        coin("CoinIcon", (-0.72, 0, -0.1), 0.52),
        label(name_value, "0", (-0.36, 0, -0.1), 0.44, "left")])

def backdrop(color="#1B1B2A66"):
    # covers every screen shape from 3:4 to 9:21
    return shape("Backdrop", "quad", (0, 0, 1.0), (10.0, 16.0, 1), color)

def skyline():
    # a row of low buildings along the bottom edge, behind everything else: wide enough for a 3:4
    # screen, kept at the bottom edge of a tall one (it may lie behind a gesture bar)
    colors = ["#C8745A", "#7FC8A9", "#E2C48E", "#A88BC7", "#F1E38C", "#7FB0C8"]
    widths = [0.9, 0.7, 1.1, 0.8, 1.0, 0.75, 0.95]
    heights = [1.5, 2.0, 1.2, 1.8, 1.4, 2.1, 1.6]
    parts, x, i = [], -4.0, 0
    while x < 4.0:
        w, h = widths[i % len(widths)], heights[i % len(heights)]
        c = colors[i % len(colors)]
        parts.append(shape("Building%d" % i, "quad", (x + w / 2, -5.0 + h / 2, 0.9), (w, h, 1), c))
        for row in range(int(h / 0.5) - 1):
            parts.append(shape("Windows%d_%d" % (i, row), "quad", (x + w / 2, -5.0 + h - 0.35 - row * 0.5, 0.85),
                               (w * 0.6, 0.16, 1), "#DDEBFFCC"))
        x += w
        i += 1
    return obj("Skyline", (0, 0, 0), [anchor(-1, room_y=5.0)], parts)

def anchor(vertical=0, horizontal=0, room_y=0.0, room_x=0.0, camera="Gui Camera"):
    # keeps an element at the screen's edge (+1 top / right, -1 bottom / left); `room_*` is the free
    # space the 9:16 design leaves between the element and that edge, which an inset may take first
    return {"type": "EdgeAnchor", "_camera": camera, "_vertical": vertical, "_horizontal": horizontal,
            "_designHalfHeight": 5.0, "_designHalfWidth": 2.8125, "_roomY": round(room_y, 4), "_roomX": round(room_x, 4)}

def dimmed_look():
    # a button that cannot act (too few coins) fades toward a dark grey
    return {"type": "DimmedLook", "_saturation": 0.25, "_brightness": 0.7}

def template(name, behaviour, children):
    return {"name": name, "layer": "UI", "position": [0, 0, -9.0], "components": [behaviour], "children": children}

def ref(path):
    return {"ref": path}

def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
