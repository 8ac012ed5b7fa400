#!/usr/bin/env python3
"""Writes the tutorial HUD template and the animator controllers of its hints.

    python3 tools/tutorial/make_tutorial_hud.py [assets]

The HUD follows the run HUD's layout (portrait, seen by the orthographic "Gui Camera" of size 5:
y from -5 to 5, x about -2.8 to 2.8 on a 9:16 screen): pause, camera and magnet icon down the
left, the numbers down the right, the direction buttons at the bottom, plus the lesson panel, the
hints, the skip button and the respawn flash.

The shared pointer hangs under "Pointers", whose transform turns the pointer's four authored places
(multiplier (0, 1.5) upright; pause (-5, 2.2), camera (-5, 1.2), magnet (-5, 0.05) turned by 90
degrees) into spots beside those controls: the arrow inside the pointer is offset so that its tip
lands just below the multiplier badge, and just right of the left-hand buttons when turned.
"""
import json
import sys
from pathlib import Path

UI = "UI"
INK = "#1B1B2A"
BLUE, GREEN, GOLD, WHITE = "#3490DC", "#38C172", "#FFC83D", "#FFFFFF"
HINT = "#FFC83D"

# The top block (the left column, the numbers, the pointer's places) sits TOP_DROP lower than in the
# run HUD, so that the skip button has the top right corner to itself, far from the pause button and
# from the thumbs on the direction buttons. The magnet icon sits where the pointer's place puts it.
TOP_DROP = 0.5
LEFT_X = -2.0
# The pause and camera buttons (1.0 across) keep a thumb's gap (more than 4 % of the width) between them.
PAUSE_Y, CAMERA_Y = 3.85 - TOP_DROP, 2.5 - TOP_DROP
# Pointers: origin and scale that map the pointer's places onto the layout (see the docstring): the
# places of pause and camera lie 1.0 apart, so the scale's y is their distance.
POINTERS_SCALE = (0.95, round(PAUSE_Y - CAMERA_Y, 4), 1)
POINTERS_AT = (2.25, round(PAUSE_Y - 2.2 * POINTERS_SCALE[1], 4), 0)
ARROW_OFFSET = -1.108  # along the pointer's own y: where the arrow's tip rests
MAGNET_Y = POINTERS_AT[1] + 0.05 * POINTERS_SCALE[1]
# The multiplier badge sits just above the tip of the upright pointer.
BADGE = (2.25, round(POINTERS_AT[1] + (1.5 + ARROW_OFFSET) * POINTERS_SCALE[1] + 0.42, 4))
# The lesson panel's middle: below the camera button.
PANEL_Y = 0.4
SKIP_AT = (2.05, 4.35, 0)

# Edge anchors: the elements of one edge share one room (the free space the 9:16 design leaves
# between them and the screen's edge, which an inset may take first), so they move together; the
# skip button, nearest the top, decides the top block's room.
def anchor(vertical, room):
    return {"type": "EdgeAnchor", "_camera": "Gui Camera", "_vertical": vertical, "_horizontal": 0,
            "_designHalfHeight": 5.0, "_designHalfWidth": 2.8125, "_roomY": room, "_roomX": 0.0}

TOP_ROOM = round(5.0 - (SKIP_AT[1] + 0.31) - 0.1, 4)  # the skip button's rim reaches 0.31 above its middle
BOTTOM_ROOM = 0.55  # the direction buttons' rims end 4.35 below the middle
TOP = anchor(1, TOP_ROOM)


def mesh(shape, size, color, **extra):
    c = {"type": "MeshRenderer", "mesh": shape, "size": size, "color": color}
    c.update(extra)
    return c


def node(name, position=(0, 0, 0), components=None, children=None, **extra):
    o = {"name": name, "layer": UI}
    o.update(extra)
    o["position"] = list(position)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, position, text, size, alignment="center", color=WHITE, **extra):
    return node(name, position, [dict({"type": "TextLabel", "text": text, "size": size, "alignment": alignment,
                                       "color": color, "outlineColor": INK}, **extra)])


def disc(name, position, diameter, color, segments=40):
    return node(name, position, [mesh("disc", [diameter, diameter, 1], color, segments=segments)])


def quad(name, position, w, h, color, **extra):
    return node(name, position, [mesh("quad", [w, h, 1], color)], **extra)


def round_button(name, position, diameter, color, icon, anchored=None):
    return node(name, position,
                ([anchored] if anchored else []) +
                [mesh("disc", [diameter, diameter, 1], color, segments=40),
                 {"type": "BoxCollider", "isTrigger": True, "size": [diameter, diameter, 0.2]}],
                [disc("Rim", (0, 0, 0.02), diameter * 1.1, INK)] + icon)


def arrow(name, position, rotation, color=WHITE, scale=1.0):
    return node(name, position, rotation=[0, 0, rotation], children=[
        disc("Head", (0.1 * scale, 0, 0), 0.5 * scale, color, segments=3),
        quad("Shaft", (-0.16 * scale, 0, 0), 0.3 * scale, 0.16 * scale, color)])


def direction_buttons():
    def button(name, position, color, rotation):
        return round_button(name, position, 1.2, color, [arrow("Arrow", (0, 0, -0.03), rotation)])
    return node("DirectionButtons", components=[anchor(-1, BOTTOM_ROOM)], children=[
        button("btn_left", (-2.0, -3.7, 0), BLUE, 180),
        button("btn_right", (-0.45, -3.7, 0), BLUE, 0),
        button("btn_up", (2.0, -2.15, 0), GREEN, 90),
        button("btn_down", (2.0, -3.7, 0), BLUE, 270)])


def pause_button():
    return round_button("btn_pause", (LEFT_X, PAUSE_Y, 0), 1.0, BLUE, [
        quad("BarLeft", (-0.12, 0, -0.03), 0.14, 0.46, WHITE),
        quad("BarRight", (0.12, 0, -0.03), 0.14, 0.46, WHITE)], TOP)


def camera_button():
    return round_button("btn_camara", (LEFT_X, CAMERA_Y, 0), 1.0, BLUE, [
        quad("Body", (0, -0.04, -0.03), 0.56, 0.36, WHITE),
        quad("Finder", (-0.1, 0.18, -0.03), 0.2, 0.1, WHITE),
        disc("Lens", (0, -0.04, -0.05), 0.24, INK, 24),
        disc("Glass", (0, -0.04, -0.07), 0.11, "#7EC8F2", 16)], TOP)


def skip_button():
    # The top right corner: out of reach of a thumb that steers or slides off a direction button, and
    # across the screen from the pause button.
    return node("btn_skip", SKIP_AT,
                [TOP, mesh("quad", [1.3, 0.52, 1], "#E3342F"),
                 {"type": "BoxCollider", "isTrigger": True, "size": [1.3, 0.52, 0.2]}],
                [quad("Rim", (0, 0, 0.02), 1.4, 0.62, INK),
                 label("Text", (0, 0, -0.03), "SKIP", 0.3)])


def magnet_icon(name, position, active=True):
    parts = [
        disc("Plate", (0, 0, 0.02), 0.84, WHITE, 32),
        disc("PlateRim", (0, 0, 0.04), 0.92, INK, 32),
        quad("ArmLeft", (-0.16, 0.02, -0.02), 0.15, 0.34, "#E3342F"),
        quad("ArmRight", (0.16, 0.02, -0.02), 0.15, 0.34, "#E3342F"),
        quad("Bottom", (0, -0.15, -0.02), 0.47, 0.15, "#E3342F"),
        quad("TipLeft", (-0.16, 0.24, -0.02), 0.15, 0.1, "#D8DEE6"),
        quad("TipRight", (0.16, 0.24, -0.02), 0.15, 0.1, "#D8DEE6")]
    extra = {} if active else {"active": False}
    return node(name, position, children=parts, **extra)


def anchored(o, component):
    o["components"] = [component] + o.get("components", [])
    return o


def multiplier_icon(name, position, value):
    return node(name, position, [mesh("disc", [0.72, 0.72, 1], GREEN, segments=32)], [
        disc("Rim", (0, 0, 0.02), 0.8, INK, 32),
        label("Times", (-0.16, -0.02, -0.05), "x", 0.3),
        label("Value", (0.08, 0, -0.05), value, 0.42)])


def labels():
    return node("Labels", components=[TOP, {"type": "LabelsHudTutorial", "TextCoins": {"ref": "Labels/CoinsText"},
                                       "TextDistance": {"ref": "Labels/DistanceText"},
                                       "TextMultiplier": {"ref": "Labels/MultiplierBadge/Value"}}],
                children=[
                    label("ScoreText", (2.55, 4.0 - TOP_DROP, 0), "0", 0.75, "right"),
                    label("DistanceText", (2.55, 3.35 - TOP_DROP, 0), "0 m", 0.42, "right"),
                    label("CoinsText", (2.05, 2.8 - TOP_DROP, 0), "0", 0.42, "right"),
                    node("CoinIcon", (2.35, 2.8 - TOP_DROP, 0), [mesh("disc", [0.36, 0.36, 1], GOLD, segments=24)],
                         [disc("Rim", (0, 0, 0.02), 0.44, "#C98A12", 24)]),
                    multiplier_icon("MultiplierBadge", (BADGE[0], BADGE[1], 0), "1")])


def lesson_panel():
    # The backdrop sits behind both the lesson text and the power-up panel.
    # It lies above the skater, below the top row of controls.
    return [
        quad("Bg", (0, PANEL_Y, 0.1), 5.5, 2.1, "#1B1B2AC0", active=False),
        label("Text", (0, PANEL_Y, -0.05), "", 0.22),
    ]


def icons_panel():
    icon = [0.75, 0.75, 1]
    return node("Icons", (0, PANEL_Y, 0), active=False, children=[
        label("Title", (0, 0.72, 0), "POWER-UPS", 0.32, color=GOLD),
        dict(magnet_icon("Magnet", (-2.05, 0.08, 0)), scale=icon),
        label("MagnetText", (-1.55, 0.08, 0), "Magnet: pulls the coins to you", 0.22, "left"),
        dict(multiplier_icon("Multiplier", (-2.05, -0.62, 0), "2"), scale=icon),
        label("MultiplierText", (-1.55, -0.62, 0), "Multiplier: every coin counts more", 0.22, "left")])


def tilt_hint():
    # A phone that rocks from side to side, with the way it steers shown on both sides.
    phone = node("Phone", children=[
        quad("Screen", (0, 0, -0.02), 0.62, 1.08, "#7EC8F2"),
        quad("Case", (0, 0, 0), 0.78, 1.36, INK),
        quad("Frame", (0, 0, 0.02), 0.9, 1.48, WHITE),
        disc("Button", (0, -0.6, -0.03), 0.12, WHITE, 16)])
    return node("IndicadorTilt", (0, -3.0, 0), [{"type": "Animator", "controller": "IndicadorTilt"}],
                [phone, arrow("Left", (-1.05, 0, 0), 180, HINT, 0.9), arrow("Right", (1.05, 0, 0), 0, HINT, 0.9)],
                active=False)


def drag_hint():
    # A fingertip that slides the way to drag, over an arrow in that direction.
    finger = node("Finger", children=[
        disc("Tip", (0, 0, -0.04), 0.46, WHITE, 32),
        disc("Rim", (0, 0, -0.02), 0.56, INK, 32)])
    return node("IndicadorDrag", (0, -3.0, 0), [{"type": "Animator", "controller": "IndicadorDrag"}],
                [finger, node("Arrow", children=[
                    disc("Head", (0, 0.75, 0), 0.6, HINT, 3) | {"rotation": [0, 0, 90]},
                    quad("Shaft", (0, 0.0, 0), 0.18, 1.2, HINT)])],
                active=False)


def pointers():
    pointer_arrow = node("Arrow", (0, ARROW_OFFSET, 0), children=[
        node("Head", (0, -0.22, -0.02), [mesh("disc", [0.44, 0.44, 1], HINT, segments=3)], rotation=[0, 0, 90]),
        node("HeadRim", (0, -0.24, 0), [mesh("disc", [0.62, 0.62, 1], INK, segments=3)], rotation=[0, 0, 90]),
        quad("Shaft", (0, -0.55, -0.02), 0.14, 0.42, HINT),
        quad("ShaftRim", (0, -0.56, 0), 0.26, 0.5, INK)])
    return node("Pointers", POINTERS_AT, [TOP], scale=list(POINTERS_SCALE), children=[
        node("Indicador", components=[{"type": "Animator", "controller": "Indicador"}],
             children=[pointer_arrow], active=False)])


def respawn_flash():
    # the flash covers every screen shape from 3:4 to 9:21
    return node("BgRespawn", (0, 0, -0.3), [mesh("quad", [10, 16, 1], "#FFFFFF00"), {"type": "CountDownNumber"}])


def hud():
    refs = {
        "_text": "Text", "_bg": "Bg",
        "btn_up": "DirectionButtons/btn_up", "btn_down": "DirectionButtons/btn_down",
        "btn_left": "DirectionButtons/btn_left", "btn_right": "DirectionButtons/btn_right",
        "btn_pause": "btn_pause", "btn_camara": "btn_camara", "btn_skip": "btn_skip",
        "_directionButtons": "DirectionButtons", "_indicadorDrag": "IndicadorDrag",
        "_indicadorIcons": "Pointers/Indicador", "_indicadorTilt": "IndicadorTilt", "_iman": "Iman",
        "_bgRespawn": "BgRespawn", "_icons": "Icons",
        "_textMultiplicador": "Labels/MultiplierBadge/Value", "_textDistance": "Labels/DistanceText",
        "_textCoins": "Labels/CoinsText", "_textScore": "Labels/ScoreText"}
    component = {"type": "GuiHudTutorial"}
    component.update({k: {"ref": v} for k, v in refs.items()})
    return {"name": "GuiHudTutorial", "layer": UI, "position": [0, 0, -5], "components": [component],
            "children": [pause_button(), camera_button(), skip_button(),
                         anchored(magnet_icon("Iman", (LEFT_X, MAGNET_Y, 0), active=False), TOP), labels(),
                         direction_buttons()] + lesson_panel() +
                        [icons_panel(), tilt_hint(), drag_hint(), pointers(), respawn_flash()]}


# ---- Hint animations: each plays at its normal pace in real time (the HUD sets its speed). ----

def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def tilt_controller():
    swing = [[0, [0, 0, 0]], [0.4, [0, 0, 20]], [1.2, [0, 0, -20]], [1.6, [0, 0, 0]]]
    return {"clips": {"IndicadorTilt": {"length": 1.6, "loop": True, "curves": [curve("Phone", "rotation", swing)]}},
            "states": {"IndicadorTilt": {"clip": "IndicadorTilt"}}}


def drag_controller():
    def drag(direction):
        start, end = -0.9 * direction, 0.9 * direction
        return {"length": 1.2, "loop": True, "curves": [
            curve("Finger", "position", [[0, [0.45, start, 0]], [0.8, [0.45, end, 0]], [1.2, [0.45, end, 0]]]),
            curve("Finger", "active", [[0, True], [0.95, False]]),
            curve("Arrow", "rotation", [[0, [0, 0, 0 if direction > 0 else 180]]])]}
    return {"clips": {"IndicadorDragUp": drag(1), "IndicadorDragDown": drag(-1)},
            "states": {"IndicadorDragUp": {"clip": "IndicadorDragUp"},
                       "IndicadorDragDown": {"clip": "IndicadorDragDown"}},
            "defaultState": "IndicadorDragUp"}


def pointer_controller():
    bob = [[0, [0, ARROW_OFFSET - 0.3, 0]], [0.35, [0, ARROW_OFFSET, 0]], [0.7, [0, ARROW_OFFSET - 0.3, 0]]]
    return {"clips": {"Indicador": {"length": 0.7, "loop": True, "curves": [curve("Arrow", "position", bob)]}},
            "states": {"Indicador": {"clip": "Indicador"}}}


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


def main():
    assets = Path(sys.argv[1] if len(sys.argv) > 1 else "assets")
    write(assets / "templates" / "GuiHudTutorial.json", hud())
    write(assets / "animations" / "IndicadorTilt.json", tilt_controller())
    write(assets / "animations" / "IndicadorDrag.json", drag_controller())
    write(assets / "animations" / "Indicador.json", pointer_controller())


if __name__ == "__main__":
    main()
