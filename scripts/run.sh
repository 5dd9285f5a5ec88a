#!/usr/bin/env bash
# Builds KELVA (Release) and starts the viewer: scripts/run.sh [FILE]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/deps.sh"
kelva_install_missing

cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$ROOT/build" --target kelva -j"$(nproc)"
exec "$ROOT/build/kelva" "$@"
