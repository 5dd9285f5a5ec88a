#!/usr/bin/env python3
"""Times VTK's AVS UCD reader, every node and cell array enabled, on the mesh file
that bench_ucd generates, for comparison beside its figures."""
import os
import sys
import tempfile
import time

try:
    import vtk
except ImportError:
    print("VTK UCD reading skipped: python3-vtk9 is not installed")
    sys.exit(0)

path = os.path.join(os.environ.get("TMPDIR", tempfile.gettempdir()), "kelva_bench_mesh.inp")
if not os.path.isfile(path):
    print("VTK UCD reading skipped: run bench_ucd first to generate " + path)
    sys.exit(0)

reader = vtk.vtkAVSucdReader()
reader.SetFileName(path)
reader.UpdateInformation()
reader.EnableAllPointArrays()
reader.EnableAllCellArrays()
start = time.perf_counter()
reader.Update()
elapsed = time.perf_counter() - start
grid = reader.GetOutput()
print("vtkAVSucdReader: %d points, %d cells, %d point arrays in %.3f s"
      % (grid.GetNumberOfPoints(), grid.GetNumberOfCells(),
         grid.GetPointData().GetNumberOfArrays(), elapsed))
