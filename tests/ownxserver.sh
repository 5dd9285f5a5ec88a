#!/usr/bin/env bash
# Runs one test executable on an X server of its own: tests run in parallel, and windows of
# another executable on the same screen would take its pointer, focus and drag-and-drop.
set -euo pipefail

folder="$(mktemp -d)"
mkfifo "$folder/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$folder/display" \
    >"$folder/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$folder"' EXIT

# The server writes its display number once it accepts clients.
if ! read -r number <"$folder/display" || [ -z "$number" ]; then
    echo "Xvfb did not start:" >&2
    cat "$folder/server.log" >&2
    exit 1
fi
DISPLAY=":$number" "$@"
