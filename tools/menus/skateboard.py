# The skateboard drawn in the menus (the loading screen's logo): seen from the side, like the run's
# board, with a deck whose nose and tail kick up, grip tape along its top, two trucks and their wheels.
from ui import obj, shape

DECK = "#F28C28"; GRIP = "#2D3142"; METAL = "#B8C2CC"; WHEEL = "#FFE066"; WHEEL_FAR = "#D9B84A"; HUB = "#E2E8F0"


def kick(name, side, deck_l, kick_l, t, angle):
    # One end of the deck, turned up about the point where it leaves the flat middle.
    ox = side * deck_l / 2
    return obj(name, (ox, 0, 0), None, [
        obj("Turn", (0, 0, 0), None, [
            shape("Ply", "quad", (side * kick_l / 2, 0, 0), (kick_l, t, 1), DECK),
            shape("Tip", "disc", (side * kick_l, 0, 0), (t, t, 1), DECK, 16),
            shape("Grip", "quad", (side * kick_l / 2, t * 0.35, -0.01), (kick_l, t * 0.3, 1), GRIP),
        ], rot=(0, 0, side * angle))])


def wheel(name, x, y, d, color, z):
    return obj(name, (x, y, z), None, [shape("Tyre", "disc", (0, 0, 0), (d, d, 1), color, 24),
                                        shape("Hub", "disc", (0, 0, -0.01), (d * 0.4, d * 0.4, 1), HUB, 16)])


def drawing(name="Board", pos=(0, 0, 0), length=3.2):
    k = length / 3.2
    deck_l, kick_l, t = 2.2 * k, 0.5 * k, 0.2 * k
    parts = [
        shape("Deck", "quad", (0, 0, 0), (deck_l, t, 1), DECK),
        shape("Grip", "quad", (0, t * 0.35, -0.01), (deck_l, t * 0.3, 1), GRIP),
        kick("Nose", 1, deck_l, kick_l, t, 22),
        kick("Tail", -1, deck_l, kick_l, t, 22),
    ]
    for i, x in enumerate((-0.8 * k, 0.8 * k)):
        parts += [
            shape("Plate%d" % i, "quad", (x, -t * 0.75, 0.01), (0.42 * k, 0.1 * k, 1), METAL),
            shape("Hanger%d" % i, "cone", (x, -0.26 * k, 0.01), (0.34 * k, 0.2 * k, 0.05), METAL, 4, rot=(0, 0, 180)),
            # The far wheel of each truck peeks out behind the near one.
            wheel("WheelFar%d" % i, x + 0.07 * k, -0.4 * k, 0.4 * k, WHEEL_FAR, 0.02),
            wheel("Wheel%d" % i, x, -0.42 * k, 0.42 * k, WHEEL, -0.02),
        ]
    return obj(name, pos, None, parts)


def template():
    board = drawing()
    board["name"] = "SkateboardDrawing"
    return board
