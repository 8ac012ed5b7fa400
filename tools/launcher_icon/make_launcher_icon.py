#!/usr/bin/env python3
"""Writes the app's launcher icon: a skateboard seen from the side, tilted up as on a jump, on the
street's asphalt blue. Android 8 and later draw the adaptive icon (a vector foreground over a vector
background, which the launcher masks to its own shape); Android 7 takes the PNGs drawn here from the
same shapes. Usage: make_launcher_icon.py RES_DIR  (android/app/src/main/res)."""
import math
import pathlib
import struct
import sys
import zlib

BACKGROUND = (0x1F, 0x3A, 0x5F)  # asphalt blue
DECK = (0xF2, 0xA1, 0x2C)        # the deck's orange
WHEEL = (0xF5, 0xF5, 0xF0)
# In the adaptive icon's 108 x 108 canvas; the launcher shows the middle 72 x 72 at most, so the
# board stays inside the central 66 x 66 circle.
TILT = -12.0  # degrees: nose up
DECK_CENTRE, DECK_LENGTH, DECK_HEIGHT = (54.0, 50.0), 52.0, 9.0
WHEELS = [(-16.0, 9.5), (16.0, 9.5)]  # along the deck and below its centre line
WHEEL_RADIUS = 5.5
DENSITIES = {"mdpi": 48, "hdpi": 72, "xhdpi": 96, "xxhdpi": 144, "xxxhdpi": 192}


def rotate(x, y):
    a = math.radians(TILT)
    return (DECK_CENTRE[0] + x * math.cos(a) - y * math.sin(a), DECK_CENTRE[1] + x * math.sin(a) + y * math.cos(a))


def deck_outline():
    """The deck as a closed outline: a bar with round ends."""
    r = DECK_HEIGHT / 2
    half = DECK_LENGTH / 2 - r
    points = []
    for i in range(0, 181, 15):  # the nose's round end, then the tail's
        a = math.radians(-90 + i)
        points.append(rotate(half + r * math.cos(a), r * math.sin(a)))
    for i in range(0, 181, 15):
        a = math.radians(90 + i)
        points.append(rotate(-half + r * math.cos(a), r * math.sin(a)))
    return points


def wheel_centres():
    return [rotate(x, y) for x, y in WHEELS]


def colour(rgb):
    return "#FF%02X%02X%02X" % rgb


def vector(paths):
    body = "".join('    <path android:fillColor="%s" android:pathData="%s" />\n' % p for p in paths)
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            "<!-- Written by tools/launcher_icon/make_launcher_icon.py: change that, not this. -->\n"
            '<vector xmlns:android="http://schemas.android.com/apk/res/android"\n'
            '    android:width="108dp" android:height="108dp"\n'
            '    android:viewportWidth="108" android:viewportHeight="108">\n' + body + "</vector>\n")


def foreground_xml():
    deck = "M" + " L".join("%.2f,%.2f" % p for p in deck_outline()) + " Z"
    paths = [(colour(DECK), deck)]
    for cx, cy in wheel_centres():
        r = WHEEL_RADIUS
        paths.append((colour(WHEEL), "M%.2f,%.2f a%.2f,%.2f 0 1,0 %.2f,0 a%.2f,%.2f 0 1,0 %.2f,0 Z"
                      % (cx - r, cy, r, r, 2 * r, r, r, -2 * r)))
    return vector(paths)


def background_xml():
    return vector([(colour(BACKGROUND), "M0,0 L108,0 L108,108 L0,108 Z")])


ADAPTIVE = ('<?xml version="1.0" encoding="utf-8"?>\n'
            "<!-- Written by tools/launcher_icon/make_launcher_icon.py: change that, not this. -->\n"
            '<adaptive-icon xmlns:android="http://schemas.android.com/apk/res/android">\n'
            '    <background android:drawable="@drawable/ic_launcher_background" />\n'
            '    <foreground android:drawable="@drawable/ic_launcher_foreground" />\n'
            "</adaptive-icon>\n")


def inside(polygon, x, y):
    hit = False
    for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def png(size):
    """The legacy icon: the middle 72 units of the canvas, in a round badge, 4 x 4 samples a pixel."""
    deck, wheels = deck_outline(), wheel_centres()
    rows = []
    samples = 4
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    u = 18 + 72 * (px + (sx + 0.5) / samples) / size
                    v = 18 + 72 * (py + (sy + 0.5) / samples) / size
                    if math.hypot(u - 54, v - 54) > 35:
                        continue  # outside the badge: transparent
                    rgb = BACKGROUND
                    if inside(deck, u, v):
                        rgb = DECK
                    if any(math.hypot(u - cx, v - cy) <= WHEEL_RADIUS for cx, cy in wheels):
                        rgb = WHEEL
                    for i in range(3):
                        acc[i] += rgb[i]
                    acc[3] += 255
            n = samples * samples
            covered = acc[3] / 255
            row += bytes(round(acc[i] / covered) if covered else 0 for i in range(3)) + bytes([round(acc[3] / n)])
        rows.append(bytes(row))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


def main():
    res = pathlib.Path(sys.argv[1])
    files = {
        "mipmap-anydpi-v26/ic_launcher.xml": ADAPTIVE.encode(),
        "drawable/ic_launcher_foreground.xml": foreground_xml().encode(),
        "drawable/ic_launcher_background.xml": background_xml().encode(),
    }
    for density, size in DENSITIES.items():
        files["mipmap-%s/ic_launcher.png" % density] = png(size)
    for name, data in files.items():
        path = res / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    print("launcher icon: %d files in %s" % (len(files), res))


if __name__ == "__main__":
    main()
