#!/usr/bin/env bash
# Builds KELVA (Release) and runs every benchmark under bench/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/deps.sh"
# Peer tools printed beside our figures; the benchmarks skip them when missing.
kelva_install_missing gdal-bin assimp-utils python3-vtk9 python3-numpy

cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$ROOT/build" -j"$(nproc)"

export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1
# bench_stl writes its generated STL files here and runs assimp on them in the same run.
STL_DIR="$(mktemp -d)"
trap 'rm -rf "$STL_DIR"' EXIT
export KELVA_BENCH_STL_DIR="$STL_DIR"
status=0
for bench in "$ROOT"/build/bench/bench_*; do
    [ -f "$bench" ] && [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$bench" "$@" || status=1
done

echo "== VTK surface extraction of the bench_modelscale hexahedra"
# Debian's own interpreter, which the python3-vtk9 bindings belong to.
/usr/bin/python3 "$ROOT/scripts/vtk_surface.py" || status=1
echo "== VTK vtkAVSucdReader on the bench_ucd mesh file"
/usr/bin/python3 "$ROOT/scripts/vtk_ucd.py" || status=1
exit $status
