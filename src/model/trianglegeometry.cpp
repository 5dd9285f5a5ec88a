/*
 * Plan-view triangle geometry: heights on a triangle's plane, and point-in-triangle tests that use
 * the sign of a cross product for each edge.
 */
#include "trianglegeometry.h"

#include <cmath>

double planeZ(double x, double y, const Point3D &p1, const Point3D &p2, const Point3D &p3)
{
    const double nx = (p3.y - p1.y) * (p3.z - p2.z) - (p3.z - p1.z) * (p3.y - p2.y);
    const double ny = (p3.x - p2.x) * (p3.z - p1.z) - (p3.x - p1.x) * (p3.z - p2.z);
    const double nz = (p3.x - p1.x) * (p3.y - p2.y) - (p3.x - p2.x) * (p3.y - p1.y);
    // Solves the plane equation n·(p - p1) = 0 for z; nz is zero when the triangle has no plan
    // area.
    return p1.z - (nx * (x - p1.x) + ny * (y - p1.y)) / nz;
}

Point3D lifted(const Point3D &at, const Point3D &p0, const Point3D &p1, const Point3D &p2)
{
    const double nx = (p1.y - p0.y) * (p2.z - p0.z) - (p1.z - p0.z) * (p2.y - p0.y);
    const double ny = (p1.z - p0.z) * (p2.x - p0.x) - (p1.x - p0.x) * (p2.z - p0.z);
    const double nz = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    // Unlike planeZ, this catches a zero plan area and answers with the mean of the vertex
    // heights.
    if (nz == 0.0)
        return Point3D(at.x, at.y, (p0.z + p1.z + p2.z) / 3.0);
    return Point3D(at.x, at.y, p0.z - (nx * (at.x - p0.x) + ny * (at.y - p0.y)) / nz);
}

bool pointInTriangle(double px, double py, double x1, double y1, double x2, double y2,
                     double x3, double y3, int *edge)
{
    // Three equal x values or three equal y values mark a degenerate triangle, which is reported
    // as outside without setting edge.
    if ((x1 == x2 && x2 == x3) || (y1 == y2 && y2 == y3))
        return false;
    const double xs[3] = {x1, x2, x3};
    const double ys[3] = {y1, y2, y3};
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const double a = (ys[i] - py) * (xs[j] - px);
        const double b = (xs[i] - px) * (ys[j] - py);
        // Example: for point (2, 0) and triangle (0,0), (1,0), (0,1), edge 0 gives a = b = 0. Edge
        // 1 gives a = 0 and b = -1, so the point is outside with edge 1. The tolerance keeps
        // points very near an edge inside.
        if (a > b && std::fabs(a - b) > 0.000001) {
            if (edge)
                *edge = i;
            return false;
        }
    }
    return true;
}

bool pointInTriangle(const Point3D &p, const Point3D &p1, const Point3D &p2,
                     const Point3D &p3, int *edge)
{
    return pointInTriangle(p.x, p.y, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, edge);
}

bool pointInPlanTriangle(double px, double py, double x1, double y1, double x2, double y2,
                         double x3, double y3)
{
    // Trying both vertex orders accepts a clockwise triangle, whose interior points fail the first
    // test.
    return pointInTriangle(px, py, x1, y1, x2, y2, x3, y3, nullptr)
        || pointInTriangle(px, py, x1, y1, x3, y3, x2, y2, nullptr);
}
