#!/usr/bin/env bash
# The browser build as a command, for the replay scripts: Node runs it headless from its build folder,
# where its packed assets are; the paths it is given are the host's.
# Usage: web_game.sh BUILD_WEB_DIR ARGS...
set -euo pipefail
build="$(cd "$1" && pwd)"; shift
cd "$build"
exec node --no-experimental-fetch tarmiro.js "$@"
