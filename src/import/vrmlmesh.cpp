/*
 * Builds triangle meshes for cones, discs and cylinder sides into one VrmlMesh. addRings and
 * addTube each take the current pointCount() as their base, append points with their texture
 * coordinates through addPoint, then join them with triangles that addTriangle ends with -1.
 * Because every index is offset by that base, several parts can go into the same mesh one after
 * another: after a tube's 82 points, a disc's indices start at 82.
 */
#include "vrmlmesh.h"

#include <cmath>

namespace {

// Forty columns round the circle.
double columnAngle(int column)
{
    return column * 2.0 * M_PI / VrmlMesh::Columns;
}

} // namespace

void VrmlMesh::addPoint(double x, double y, double z, double u, double v)
{
    points.insert(points.end(), {x, y, z});
    texCoords.insert(texCoords.end(), {u, v});
}

void VrmlMesh::addTriangle(int a, int b, int c)
{
    triangles.insert(triangles.end(), {a, b, c, -1});
}

void VrmlMesh::addRings(double radius, double yBase, double yTop)
{
    const int base = pointCount();
    for (int k = 0; k < Rings; ++k) {
        // Radius and height move in equal steps: with Rings 20, ring k=10 sits at half the radius
        // and halfway from yBase to yTop, and the last ring built, k=19, has radius/20, leaving
        // the apex row to close the gap.
        const double r = radius - k * radius / Rings;
        const double y = yBase + k * (yTop - yBase) / Rings;
        for (int l = 0; l <= Columns; ++l) {
            const double t = columnAngle(l);
            addPoint(r * std::cos(t), y, -r * std::sin(t), double(l) / Columns, double(k) / Rings);
        }
    }
    // One apex point per column rather than a single shared point, so each column's tip triangle
    // keeps its own u along with v=1.
    for (int l = 0; l <= Columns; ++l)
        addPoint(0.0, yTop, 0.0, double(l) / Columns, 1.0);

    // Each ring holds Columns+1 = 41 points, so the point above a in the next ring is a+41.
    const int stride = Columns + 1;
    for (int j = 0; j < Rings - 1; ++j) {
        for (int m = 0; m < Columns; ++m) {
            const int a = base + stride * j + m;
            const int c = a + stride;
            addTriangle(a, a + 1, c);
            addTriangle(c, a + 1, c + 1);
        }
    }
    // The highest ring fans into the apex row: column m joins ring points m and m+1 with the apex
    // copy of column m.
    const int lastRing = base + stride * (Rings - 1);
    for (int m = 0; m < Columns; ++m)
        addTriangle(lastRing + m, lastRing + m + 1, lastRing + stride + m);
}

void VrmlMesh::addTube(double radius, double yBottom, double yTop)
{
    // Bottom and top points alternate, so column l has its bottom point at e+2l and its top at
    // e+2l+1; each quad between columns m and m+1 is two triangles made from these four points.
    const int e = pointCount();
    for (int l = 0; l <= Columns; ++l) {
        const double t = columnAngle(l);
        addPoint(radius * std::cos(t), yBottom, -radius * std::sin(t), double(l) / Columns, 0.0);
        addPoint(radius * std::cos(t), yTop, -radius * std::sin(t), double(l) / Columns, 1.0);
    }
    for (int m = 0; m < Columns; ++m) {
        addTriangle(e + 2 * m, e + 2 * m + 2, e + 2 * m + 1);
        addTriangle(e + 2 * m + 1, e + 2 * m + 2, e + 2 * m + 3);
    }
}
