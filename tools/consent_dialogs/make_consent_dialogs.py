#!/usr/bin/env python3
"""Writes the privacy manager's template, with its GDPR and CCPA dialogs, into assets/templates/.

    python3 tools/consent_dialogs/make_consent_dialogs.py [assets/templates]

The dialogs are children of the manager, inactive until the manager shows one. They are laid out for a
phone held upright under the start-up scene's "Main Camera": orthographic, size 5, at z = -10 looking
along +z, drawing the UI layer. That view is 10 units high and about 5.6 wide; the dialogs sit 1 unit in
front of it. Buttons carry trigger colliders named after the action they choose.
"""
import json
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../assets/templates")

UI = "UI"
INK = "#1B1B2A"
PANEL = "#F7F4EC"
DIM = "#1B1B2AE6"
GREEN = "#38C172"
GREY = "#8A8F9C"
LINK = "#3490DC"
SHADOW = "#00000055"

PRIVACY_URL = "https://tarmiro.example.com/privacy"
CCPA_PRIVACY_URL = "https://tarmiro.example.com/privacy#california"
ANDROID_APP_KEY = "0123456789abcdef0123456789abcdef0123456789abcdef"


def obj(name, position, components=None, children=None, active=None):
    o = {"name": name, "layer": UI, "position": [round(v, 3) for v in position]}
    if active is not None:
        o["active"] = active
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def quad(size, color):
    return {"type": "MeshRenderer", "mesh": "quad", "size": [size[0], size[1], 1], "color": color}


def disc(diameter, color):
    return {"type": "MeshRenderer", "mesh": "disc", "size": [diameter, diameter, 1], "color": color, "segments": 32}


def label(text, size, color="#FFFFFF", outline=INK, **extra):
    c = {"type": "TextLabel", "text": text, "size": size, "color": color, "outlineColor": outline}
    c.update(extra)
    return c


def pill(name, y, text, color, width=4.2, height=1.1):
    """A big rounded button: a bar with round ends, a shadow below and an outlined caption."""
    straight = width - height
    parts = []
    for prefix, dy, tone in (("Shadow", -0.08, SHADOW), ("", 0.0, color)):
        z = 0.05 if prefix else 0.0
        parts += [
            obj(prefix + "Face", (0, dy, z), [quad((straight, height), tone)]),
            obj(prefix + "EndL", (-straight / 2, dy, z), [disc(height, tone)]),
            obj(prefix + "EndR", (straight / 2, dy, z), [disc(height, tone)]),
        ]
    parts.append(obj("Label", (0, 0, -0.1), [label(text, 0.48)]))
    collider = {"type": "BoxCollider", "isTrigger": True, "size": [width, height, 0.2]}
    return obj(name, (0, y, -0.1), [collider], parts)


def privacy_link(y):
    # as wide as the big buttons, so that its caption fits inside what a tap reaches
    collider = {"type": "BoxCollider", "isTrigger": True, "size": [4.2, 0.6, 0.2]}
    return obj("btn_privacy", (0, y, -0.1), [collider],
               [obj("Label", (0, 0, -0.1), [label("Read our privacy policy", 0.28, LINK, "#FFFFFF")]),
                obj("Underline", (0, -0.2, -0.05), [quad((3.6, 0.04), LINK)])])


def body(lines, top):
    return [obj("Line%d" % i, (0, top - i * 0.42, -0.1), [label(text, 0.26, INK, PANEL)])
            for i, text in enumerate(lines) if text]


def dialog(name, component, title, lines, buttons):
    children = [
        # covers every screen shape from 3:4 to 9:21
        obj("Backdrop", (0, 0, 0.5), [quad((10.0, 16.0), DIM)]),
        obj("PanelShadow", (0.06, -0.1, 0.3), [quad((5.1, 8.4), SHADOW)]),
        obj("Panel", (0, 0, 0.2), [quad((5.1, 8.4), PANEL)]),
        obj("TitleBar", (0, 3.45, 0.1), [quad((5.1, 1.5), INK)]),
        obj("Title", (0, 3.45, -0.1), [label(title, 0.5)]),
    ] + body(lines, 2.2) + buttons
    return obj(name, (0, 0, -9.0), [component], children, active=False)


GDPR_LINES = [
    "We and our partners use data",
    "from this device to show you",
    "ads that suit you and to see",
    "how the game is played.",
    "",
    "Tap CONTINUE to agree. You",
    "can take it back at any time",
    "in the game's options.",
]
CCPA_LINES = [
    "We and our partners use data",
    "from this device to show you",
    "ads that suit you.",
    "",
    "You may say no: the game",
    "plays the same, with ads",
    "that are not chosen for you.",
]

manager = {
    "name": "PrivacyManager",
    "components": [{
        "type": "PrivacyManager",
        "GDPR": {"ref": "GDPR"},
        "CCPA": {"ref": "CCPA"},
        "privacyURL": PRIVACY_URL,
        "stackConcentKeyForAndroid": ANDROID_APP_KEY,
        "localDialogDue": "no",
        "localZone": "none",
        "localFailure": "",
    }],
    "children": [
        dialog("GDPR", {"type": "GuiGDPR"}, "YOUR PRIVACY", GDPR_LINES,
               [pill("btn_continue", -2.0, "CONTINUE", GREEN), privacy_link(-3.25)]),
        dialog("CCPA", {"type": "GuiCCPA", "privacyURL": CCPA_PRIVACY_URL}, "YOUR PRIVACY", CCPA_LINES,
               # a thumb's gap (more than 4 % of the width) between the three buttons
               [pill("btn_continue", -1.3, "ACCEPT", GREEN, height=1.0),
                pill("btn_decline", -2.65, "NO, THANKS", GREY, height=1.0), privacy_link(-3.8)]),
    ],
}

with open(os.path.join(OUT, "PrivacyManager.json"), "w") as f:
    json.dump(manager, f, indent=1)
    f.write("\n")
