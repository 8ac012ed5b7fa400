#!/usr/bin/env python3
"""Replays one recording with two builds of the game and names where they first part: the frame
(from each frame's gameplay hash, --hash-trace), then the object and the field (from exact dumps of
that frame, --dump-exact). A build may run through an emulator, or carry extra arguments:

    first_difference.py RECORDING SEED FRAMES BUILD_A [ARGS...] -- BUILD_B [ARGS...]
    first_difference.py rec.txt 4242 14400 build/tarmiro -- qemu-aarch64-static -L / build-arm64/tarmiro

Exits 0 when every frame's gameplay state is the same, 1 when the builds part, 2 on a fault."""
import json
import subprocess
import sys
import tempfile
from pathlib import Path


def run(command, recording, seed, frames, work, extra):
    data = Path(tempfile.mkdtemp(dir=work))
    args = command + ["--headless", "--seed", str(seed), "--frames", str(frames), "--input", recording,
                      "--data-dir", str(data / "data")] + extra
    done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        sys.stderr.write(done.stdout[-3000:])
        sys.exit(f"first_difference: {' '.join(command)} stopped with status {done.returncode}")


def trace(command, recording, seed, frames, work, name):
    path = Path(work) / f"{name}.trace"
    run(command, recording, seed, frames, work, ["--hash-trace", str(path)])
    hashes = {}
    for line in path.read_text().splitlines():
        if line and not line.startswith("#"):
            frame, value = line.split()
            hashes[int(frame)] = value
    return hashes


def exact(value):
    return value.hex() if isinstance(value, float) else json.dumps(value)


def first_field_difference(a, b, path):
    """The first place where two dumped objects differ, as (path, what, value a, value b)."""
    for key in ("name", "active", "layer", "tag", "position", "rotation"):
        if a.get(key) != b.get(key):
            return path, key, a.get(key), b.get(key)
    for ca, cb in zip(a["components"], b["components"]):
        if ca["type"] != cb["type"]:
            return path, "components", ca["type"], cb["type"]
        for field in ca["fields"]:
            if ca["fields"][field] != cb["fields"].get(field):
                return path, f"{ca['type']}.{field}", ca["fields"][field], cb["fields"].get(field)
    if len(a["components"]) != len(b["components"]):
        return path, "components", len(a["components"]), len(b["components"])
    return first_object_difference(a["children"], b["children"], path + "/")


# The screens are left out, as the gameplay hash leaves them out.
UI_LAYER = json.loads((Path(__file__).resolve().parents[2] / "assets" / "build.json").read_text())["layers"].get("UI")


def first_object_difference(list_a, list_b, prefix):
    list_a = [o for o in list_a if o["layer"] != UI_LAYER]
    list_b = [o for o in list_b if o["layer"] != UI_LAYER]
    for a, b in zip(list_a, list_b):
        found = first_field_difference(a, b, prefix + a["name"])
        if found:
            return found
    if len(list_a) != len(list_b):
        names = lambda objects: [o["name"] for o in objects]
        return prefix.rstrip("/") or "(roots)", "objects", names(list_a), names(list_b)
    return None


def main(argv):
    if len(argv) < 6 or "--" not in argv[4:]:
        print(__doc__, file=sys.stderr)
        return 2
    recording, seed, frames = argv[1], int(argv[2]), int(argv[3])
    split = argv.index("--", 4)
    build_a, build_b = argv[4:split], argv[split + 1:]
    with tempfile.TemporaryDirectory() as work:
        a = trace(build_a, recording, seed, frames, work, "a")
        b = trace(build_b, recording, seed, frames, work, "b")
        parted = next((f for f in sorted(a) if a[f] != b.get(f)), None)
        if parted is None:
            print(f"first_difference: the same gameplay state in all {len(a)} frames")
            return 0
        print(f"first_difference: frame {parted} is the first whose gameplay hash differs "
              f"({a[parted]} against {b.get(parted)})")
        dumps = []
        for name, build in (("a", build_a), ("b", build_b)):
            path = Path(work) / f"{name}.json"
            run(build, recording, seed, parted, work, ["--dump", f"{parted}={path}", "--dump-exact"])
            dumps.append(json.loads(path.read_text()))
        found = first_object_difference(dumps[0]["objects"], dumps[1]["objects"], "")
        if found is None:
            print("first_difference: the dumps of that frame are the same (a difference below what they show)")
        else:
            where, what, va, vb = found
            show = lambda v: " ".join(exact(x) for x in v) if isinstance(v, list) else exact(v)
            print(f"first_difference: object {where}, {what}: {show(va)} against {show(vb)}")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
