#!/usr/bin/env python3
"""Times VTK's surface extraction (vtkUnstructuredGrid -> vtkGeometryFilter) of
the two hexahedron meshes that bench_modelscale adds and finalizes, for
comparison beside its figures."""
import sys
import time

try:
    import numpy as np
    import vtk
    from vtk.util import numpy_support
except ImportError:
    print("VTK surface extraction skipped: python3-vtk9 is not installed")
    sys.exit(0)

CORNERS = np.array([[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0],
                    [0, 0, 1], [1, 0, 1], [1, 1, 1], [0, 1, 1]])


def grid(points, cells):
    ug = vtk.vtkUnstructuredGrid()
    vtk_points = vtk.vtkPoints()
    vtk_points.SetData(numpy_support.numpy_to_vtk(points.astype(np.float64), deep=True))
    ug.SetPoints(vtk_points)
    count = len(cells)
    connectivity = np.hstack([np.full((count, 1), 8, dtype=np.int64), cells]).ravel()
    vtk_cells = vtk.vtkCellArray()
    vtk_cells.SetCells(count, numpy_support.numpy_to_vtkIdTypeArray(connectivity, deep=True))
    ug.SetCells(vtk.VTK_HEXAHEDRON, vtk_cells)
    return ug


def block(nx, ny, nz):
    k, j, i = np.meshgrid(np.arange(nz + 1), np.arange(ny + 1), np.arange(nx + 1), indexing="ij")
    points = np.stack([i.ravel(), j.ravel(), k.ravel()], axis=1)
    k, j, i = np.meshgrid(np.arange(nz), np.arange(ny), np.arange(nx), indexing="ij")
    base = np.stack([i.ravel(), j.ravel(), k.ravel()], axis=1)
    cells = np.empty((len(base), 8), dtype=np.int64)
    for c, (dx, dy, dz) in enumerate(CORNERS):
        cells[:, c] = ((base[:, 2] + dz) * (ny + 1) + base[:, 1] + dy) * (nx + 1) + base[:, 0] + dx
    return grid(points, cells)


def separate(nx, ny, nz):
    k, j, i = np.meshgrid(np.arange(nz), np.arange(ny), np.arange(nx), indexing="ij")
    base = 1.5 * np.stack([i.ravel(), j.ravel(), k.ravel()], axis=1)
    points = (base[:, None, :] + CORNERS[None, :, :]).reshape(-1, 3)
    cells = np.arange(len(points), dtype=np.int64).reshape(-1, 8)
    return grid(points, cells)


def extract(name, ug):
    surface = vtk.vtkGeometryFilter()
    surface.SetInputData(ug)
    start = time.perf_counter()
    surface.Update()
    seconds = time.perf_counter() - start
    faces = surface.GetOutput().GetNumberOfCells()
    print(f"VTK vtkGeometryFilter {name}: {seconds:.3f} s, {faces} outer faces")


extract("100 x 100 x 100 hexahedron block", block(100, 100, 100))
extract("500,000 separate hexahedra", separate(100, 100, 50))
