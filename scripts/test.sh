#!/usr/bin/env bash
# Builds KELVA with the sanitizers (Debug) and runs every test, each executable on an Xvfb
# server of its own.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/deps.sh"
# ezdxf audits the DXF files the writer tests produce.
kelva_install_missing python3-ezdxf

BUILD="$ROOT/build-test"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DKELVA_SANITIZE=ON >/dev/null
cmake --build "$BUILD" -j"${KELVA_JOBS:-$(nproc)}"

export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1
cd "$BUILD"
ctest --output-on-failure -j"${KELVA_JOBS:-$(nproc)}" "$@"
