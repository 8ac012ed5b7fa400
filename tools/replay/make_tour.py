#!/usr/bin/env python3
"""Writes the input of a session through the whole game from fresh data, as a player's taps, swipes and
tilt: the main menu, the store (a buy it cannot pay), the tutorial with each gesture it waits for,
skater selection, runs ridden straight ahead and retried until one can be continued with coins, that
continue, the main menu, the store again, and a last run. Each tap is aimed at the button where the
game shows it (found in exact dumps of the frames before), so the session follows the screens and the
street as they are today. Usage: make_tour.py GAME SEED FRAMES OUT   (scripts/record-sessions runs it)"""
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SCREEN = (1080, 1920)
# What each of the tutorial's waits asks for, by its state's number: tilt, drag up, drag down, the
# pause button, the camera button.
TUTORIAL_GESTURES = {3: "tilt", 5: "up", 8: "down", 15: "btn_pause", 17: "btn_camara"}


class Tour:
    def __init__(self, game, seed, work):
        self.game, self.seed, self.work = game, seed, Path(work)
        self.lines = [f"screen {SCREEN[0]} {SCREEN[1]}", "platform LinuxPlayer"]

    def run(self, first, last, step):
        """The dumps of frames first, first + step, ... up to last, with the input so far."""
        script, data, dumps = self.work / "input.txt", self.work / "data", self.work / "dumps"
        script.write_text("\n".join(self.lines) + "\n")
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(dumps, ignore_errors=True)
        dumps.mkdir()
        frames = list(range(first, last + 1, step))
        args = [self.game, "--headless", "--seed", str(self.seed), "--frames", str(last), "--input", str(script),
                "--data-dir", str(data), "--dump-exact"]
        for f in frames:
            args += ["--dump", f"{f}={dumps}/{f}.json"]
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for f in frames:
            path = dumps / f"{f}.json"
            if path.exists():
                yield f, json.loads(path.read_text())

    def wait(self, first, test, span=3000, step=20):
        """The first dumped frame from `first` on whose dump passes `test`, and what the test gave; a
        wait frame by frame looks only a little way ahead."""
        if step == 1:
            span = min(span, 60)
        for f, dump in self.run(first, first + span, step):
            found = test(dump)
            if found:
                return f, found
        sys.exit(f"make_tour: nothing awaited came within {span} frames of frame {first}")

    def press(self, first, screen, name, delay=20, **wait):
        """Taps the named button `delay` frames after it first shows from `first` on; the frame to go on from."""
        f, at = self.wait(first, button(screen, name), **wait)
        self.tap(f + delay, at)
        return f + delay + 10

    def tap(self, frame, at):
        self.lines += [f"{frame} touch 1 began {at[0]} {at[1]}", f"{frame + 1} touch 1 ended {at[0]} {at[1]}"]

    def swipe(self, frame, pixels):
        x, y = SCREEN[0] / 2, SCREEN[1] * 0.4
        self.lines += [f"{frame} touch 0 began {x} {y}", f"{frame + 1} touch 0 moved {x} {y + pixels}",
                       f"{frame + 2} touch 0 ended {x} {y + pixels}"]

    def tilt(self, frame):
        self.lines += [f"{frame} accel -0.4 0 -1", f"{frame + 20} accel 0 0 -1"]


def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
        found = find(o["children"], name)
        if found:
            return found
    return None


def component(objects, type_name):
    for o in objects:
        for c in o["components"]:
            if c["type"] == type_name:
                return c["fields"]
        found = component(o["children"], type_name)
        if found:
            return found
    return None


def on_screen(dump, obj):
    """The pixel at which the screens' camera shows an object (origin at the bottom left)."""
    camera = find(dump["objects"], "Gui Camera")
    size = component([camera], "Camera")["orthographicSize"]
    aspect = SCREEN[0] / SCREEN[1]
    x = (obj["position"][0] - camera["position"][0]) / (size * aspect) * 0.5 + 0.5
    y = (obj["position"][1] - camera["position"][1]) / size * 0.5 + 0.5
    return round(x * SCREEN[0], 1), round(y * SCREEN[1], 1)


def button(screen, name):
    """A test for a dump: where the named button of the named screen shows, when it is up and active."""
    def test(dump):
        root = next((o for o in dump["objects"] if o["name"] == screen), None)
        b = find([root], name) if root else None
        return on_screen(dump, b) if b and b["active"] else None
    return test


def main(game, seed, frames, out):
    with tempfile.TemporaryDirectory() as work:
        tour = Tour(game, seed, work)
        # The store from the main menu: a buy with no coins, and back.
        f = tour.press(10, "GuiMainMenu(Clone)", "btn_store")
        f = tour.press(f, "GuiStore(Clone)", "btn_buyIman")
        f = tour.press(f, "GuiStore(Clone)", "btn_back")
        # The first play goes through the tutorial: each gesture when it is asked for.
        f = tour.press(f, "GuiMainMenu(Clone)", "btn_play")
        for state in TUTORIAL_GESTURES:
            def asks(dump, state=state):
                t = component(dump["objects"], "Tutorial")
                return t and t["_state"] == state and t["_waitControl"]
            f, _ = tour.wait(f, asks)
            gesture = TUTORIAL_GESTURES[state]
            if gesture == "tilt":
                tour.tilt(f + 5)
            elif gesture in ("up", "down"):
                tour.swipe(f + 5, 200 if gesture == "up" else -200)
            else:
                tour.press(f, "GuiHudTutorial(Clone)", gesture, delay=5, step=1)
            f += 10
        # Skater selection, then runs straight ahead, retried until one can be continued with coins.
        f = tour.press(f, "GuiMainMenu(Clone)", "btn_play", span=6000)
        f = tour.press(f, "GuiSkaterSelection(Clone)", "btn_play")
        for _ in range(30):
            def offer_or_over(dump):
                return (button("GuiContinue(Clone)", "btn_coins")(dump) and "continue") or \
                       (button("GuiGameOver(Clone)", "btn_retry")(dump) and "over")
            f, what = tour.wait(f, offer_or_over, span=6000, step=30)
            if what == "continue":
                f = tour.press(f, "GuiContinue(Clone)", "btn_coins", delay=10, step=1)
                break
            f = tour.press(f, "GuiGameOver(Clone)", "btn_retry", delay=10, step=1) + 20
        else:
            sys.exit("make_tour: thirty runs and not one that the coins could continue")
        # The continued run's fall, the main menu, the store's two buys, and a last run.
        f = tour.press(f + 20, "GuiGameOver(Clone)", "btn_menu", delay=10, span=8000, step=30)
        f = tour.press(f, "GuiMainMenu(Clone)", "btn_store")
        f = tour.press(f, "GuiStore(Clone)", "btn_buyIman")
        f = tour.press(f, "GuiStore(Clone)", "btn_buyMultiplicador", delay=10)
        f = tour.press(f, "GuiStore(Clone)", "btn_back", delay=10)
        f = tour.press(f, "GuiMainMenu(Clone)", "btn_play")
        f = tour.press(f, "GuiSkaterSelection(Clone)", "btn_play")
        if f + 600 > frames:
            sys.exit(f"make_tour: the tour needs {f + 600} frames, more than the {frames} it is given")
        header = [f"# A tour of the game from fresh data (seed {seed}), written by tools/replay/make_tour.py: the",
                  "# store, the tutorial's gestures, skater selection, runs and retries, a continue paid in coins,",
                  "# the store's buys and a last run."]
        Path(out).write_text("\n".join(header + tour.lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4])
