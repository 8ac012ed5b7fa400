#!/usr/bin/env bash
# Replays one committed session (sessions.txt) and fails unless its gameplay hash matches the committed
# trace at every traced frame; a failure names the first frame that differs.
# Usage: replay_session.sh NAME BINARY [ARGS...]   (the binary may be an emulator and the game)
# TARMIRO_REPLAY_DIR: another folder with a sessions.txt and a sessions/ folder (the script's own by default).
set -euo pipefail
here="${TARMIRO_REPLAY_DIR:-$(cd "$(dirname "$0")" && pwd)}"
name="$1"; shift
read -r _ seed frames _ < <(grep -E "^$name " "$here/sessions.txt") || { echo "replay: no session $name" >&2; exit 2; }
committed="$here/sessions/$name.trace"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$@" --headless --seed "$seed" --frames "$frames" --input "$here/sessions/$name.input" --data-dir "$work/data" \
  --hash-trace "$work/trace" --hash-trace-every 60 > "$work/log" 2>&1 || {
  tail -20 "$work/log" >&2; echo "replay: $name: $* stopped with an error" >&2; exit 1; }
if cmp -s "$committed" "$work/trace"; then
  echo "replay: $name: $frames frames, the committed gameplay state at every traced frame"
  exit 0
fi
# The first traced frame whose hash differs; the state was still the same 60 frames before it.
{ diff <(grep -v '^#' "$committed") <(grep -v '^#' "$work/trace") || true; } | awk '
  /^</ && !a { a = $2 " " $3 } /^>/ && !b { b = $2 " " $3 } END { print a; print b }' > "$work/first"
{ read -r frame_a hash_a; read -r frame_b hash_b; } < "$work/first"
echo "replay: $name: the gameplay state first differs at frame ${frame_a:-$frame_b} (committed ${hash_a:-none}," \
     "this build ${hash_b:-none}), after the same state 60 frames before" >&2
echo "replay: to name the object and field: tools/replay/first_difference.py tests/replay/sessions/$name.input" \
     "$seed $frames BUILD_A -- BUILD_B; if the game was changed on purpose: scripts/record-sessions" >&2
exit 1
