#!/usr/bin/env bash
# Replays a recorded input script with two builds of the game and fails unless both end in the same
# state (the final state hash of --stats). The second build may run through an emulator.
# Usage: replay_matches.sh RECORDING SEED FRAMES BINARY_A [ARGS...] -- BINARY_B [ARGS...]
set -euo pipefail
recording="$1" seed="$2" frames="$3"
shift 3
first=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do first+=("$1"); shift; done
[ $# -gt 1 ] || { echo "usage: replay_matches.sh RECORDING SEED FRAMES BINARY_A -- BINARY_B" >&2; exit 2; }
shift
second=("$@")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

replay() {  # NAME COMMAND...: prints the final state hash
  local name="$1"; shift
  if [ ! -x "$1" ]; then echo "replay: no game binary at $1" >&2; return 1; fi
  mkdir "$work/$name-data"
  "$@" --headless --seed "$seed" --frames "$frames" --input "$recording" --data-dir "$work/$name-data" \
    --stats "$work/$name.json" > "$work/$name.log" 2>&1 || {
    tail -20 "$work/$name.log" >&2; echo "replay: $* stopped with an error" >&2; return 1; }
  python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["stateHash"])' "$work/$name.json"
}

a="$(replay first "${first[@]}")"
# A recording whose taps no longer start a run (the screens moved) proves little: make it again with the
# command on its first line.
runs="$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))["game"]["runs"]))' "$work/first.json")"
if [ "$runs" -eq 0 ]; then
  echo "replay: $(basename "$recording") no longer plays a run; record it again"
  exit 1
fi
b="$(replay second "${second[@]}")"
echo "replay: ${first[*]}: $a ($runs runs)"
echo "replay: ${second[*]}: $b"
if [ "$a" != "$b" ]; then
  echo "replay: the two builds end $frames frames of $(basename "$recording") in different states"
  exit 1
fi
