#!/usr/bin/env bash
# A session whose committed trace parts from the replay at one traced frame fails, naming that frame.
# Usage: replay_session_fails_at_first_frame.sh BINARY [ARGS...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/sessions"
grep '^tour_seed_5 ' "$here/sessions.txt" > "$work/sessions.txt"
cp "$here/sessions/tour_seed_5.input" "$work/sessions/"
# The hash after frame 3000 (the trace's 51st line: a heading, then one line every 60 frames) is changed.
awk 'NR == 51 { $2 = "0123456789abcdef" } { print }' "$here/sessions/tour_seed_5.trace" > "$work/sessions/tour_seed_5.trace"
if TARMIRO_REPLAY_DIR="$work" "$here/replay_session.sh" tour_seed_5 "$@" 2> "$work/err"; then
  echo "replay_session.sh passed a session whose trace differs" >&2
  exit 1
fi
cat "$work/err"
grep -q 'first differs at frame 3000 (committed 0123456789abcdef' "$work/err"
